#pragma once

#include "base/Clock.h"
#include "conexao/ParametrosConexao.h"
#include "db/Connection.h"
#include "notify/ContaSmtp.h"

#include <optional>
#include <string>
#include <string_view>

namespace notify {

// The customer's SMTP account as PARAWEB keeps it (the password already decoded).
struct ParametrosContaCliente {
    std::string usuario;
    std::string senha;
    std::string host;
    std::string remetente;
    int usaSsl = 0;
    int porta = 0;
};

// The e-mail that reports an error of the offline integration: to the support team through the
// support mailbox (suporte.ini) and to the customer's addresses through the customer's account
// (PARAWEB), each through its own SMTP session. A real report is sent at most once every 24 hours.
class TEnvioEmailOffline {
public:
    // Sends the report of `descricao`. `destinatarios` empty: a real report to the addresses of
    // PARAWEB, held back (false) while the last one is less than 24 hours away, then stamped in
    // PARAWEB.DATAHORAENVIOEMAILERRO (also when nobody was configured). Otherwise a test to those
    // addresses, through the support mailbox when `paraSuporte`, else the customer's account.
    // `processo` "ServidorOffLine" or "ServicoOffLine" marks the server side. `retentado` is
    // false on every outside call. The private CA file comes from `caminhoIni` (empty: the file
    // beside the executable). Throws ErroEmail.
    static bool EnviarEmailErro(db::Connection& conexao, std::string_view processo,
                                std::string_view descricao, std::string_view destinatarios, bool paraSuporte,
                                bool retentado, const base::Clock& relogio = base::systemClock(),
                                const std::filesystem::path& caminhoIni = {});

    // The test of the settings tab, on a connection of its own from the run's caminho.ini: the
    // customer list through the customer's account, then the support address through the
    // support mailbox. False when both are empty. Throws ErroEmail "Não foi possível enviar o
    // email de teste: …".
    static bool TestarEnvioEmail(std::string_view listaCliente, std::string_view emailSuporte, bool servidor,
                                 const base::Clock& relogio = base::systemClock(),
                                 const conexao::OrigemCaminhoIni& origem = {});

    // The support mailbox; throws ErroEmail naming suporte.ini when the file is missing.
    static ContaSmtp ConfiguraContaSuporte(const std::filesystem::path& caminhoIni = {});
    // The customer's account; nothing when PARAWEB names no SMTP server.
    static std::optional<ContaSmtp> ConfiguraContaCliente(const ParametrosContaCliente& parametros,
                                                          const std::filesystem::path& caminhoIni = {});

    // A Microsoft mailbox of the Brazilian domains (what follows the first "@" of the user name,
    // or the whole name, occurs in the list of those domains).
    static bool ContaMicrosoft(std::string_view usuario);
    // A Microsoft mail server (the name contains "hotmail" or "outlook").
    static bool ServidorMicrosoft(std::string_view host);
};

} // namespace notify
