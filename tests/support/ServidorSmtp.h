#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// One message as the local SMTP server received it.
struct MensagemRecebida {
    std::string sessao;                    // the client's port: one per SMTP connection
    bool tls = false;                      // sent after STARTTLS
    std::string usuario;                   // the account that logged in; empty without AUTH
    std::string envelopeDe;                // MAIL FROM
    std::vector<std::string> envelopePara; // RCPT TO, as accepted
    std::map<std::string, std::string>
        cabecalhos;    // From, To, Subject, Content-Type... (lower-case names, decoded)
    std::string corpo; // decoded to UTF-8, lines ended by LF
    std::string bruto; // the bytes as they arrived
};

// One AUTH attempt the server saw.
struct TentativaLogin {
    bool tls = false;
    std::string usuario;
    bool aceita = false;
};

struct OpcoesServidorSmtp {
    bool starttls = true;                      // offers STARTTLS on a throwaway certificate
    std::string usuario = "conta@teste.local"; // the one account AUTH accepts (empty: no AUTH)
    std::string senha = "s3nh@-Teste";
    std::string recusa; // recipients containing this text are refused (550)
};

// aiosmtpd on loopback, run with the Debian interpreter while the object lives. It records every
// message with its envelope; the certificate it presents is made afresh for each server.
class ServidorSmtp {
public:
    explicit ServidorSmtp(OpcoesServidorSmtp opcoes = {});
    ~ServidorSmtp();
    ServidorSmtp(const ServidorSmtp&) = delete;
    ServidorSmtp& operator=(const ServidorSmtp&) = delete;

    int porta() const { return porta_; }
    const OpcoesServidorSmtp& opcoes() const { return opcoes_; }
    // The server's certificate, which is also the CA file that makes it trusted.
    std::filesystem::path certificado() const { return pasta_ / "cert.pem"; }

    std::vector<MensagemRecebida> mensagens() const;
    std::vector<TentativaLogin> tentativasLogin() const;

private:
    OpcoesServidorSmtp opcoes_;
    TempDir pasta_;
    int pid_ = -1;
    int porta_ = 0;
};

// A port on loopback where nothing listens.
int portaLivre();

} // namespace testsupport
