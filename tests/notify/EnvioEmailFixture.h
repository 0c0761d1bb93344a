#pragma once

// What the mail tests share: a database with a PARAWEB row, the files "beside the executable"
// (caminho.ini, suporte.ini), local SMTP servers and a clock that stands still.

#include "db/Connection.h"
#include "support/BesideExecutable.h"
#include "support/RelogioFalso.h"
#include "support/ServidorSmtp.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace notify::teste {

inline constexpr const char* EmailSuporte = "suporte@quorvan.test";
inline constexpr const char* UsuarioSuporte = "caixa.suporte@quorvan.test";

class EnvioEmailTest : public ::testing::Test {
protected:
    EnvioEmailTest();

    // suporte.ini naming an account of this server.
    void contaSuporte(const testsupport::ServidorSmtp& servidor, bool ssl = true,
                      const std::string& senha = {});
    // PARAWEB's customer account on this server (USASSL as asked; the server's own password
    // unless another is given).
    void contaCliente(const testsupport::ServidorSmtp& servidor, bool ssl = true,
                      const std::string& senha = {});
    // The servers' certificates become the CA file of caminho.ini.
    void confiaEm(std::initializer_list<const testsupport::ServidorSmtp*> servidores);
    // "Update ParaWeb Set " + atribuicoes.
    void parametros(const std::string& atribuicoes);
    // PARAWEB.DATAHORAENVIOEMAILERRO as "dd/mm/yyyy hh:nn:ss", or "<null>".
    std::string carimbo();

    testsupport::BesideExecutable pasta;
    testsupport::TestDatabase banco;
    std::unique_ptr<db::Connection> conexao;
    db::Connection& cn;
    testsupport::RelogioFalso relogio;
};

// The fourteen lines of a report, as the recipient reads them.
std::string corpoEsperado(const std::string& data, const std::string& hora, const std::string& descricao,
                          const std::string& tipo);

} // namespace notify::teste
