#pragma once

#include "notify/ContaSmtp.h"
#include "notify/ErroEmail.h"

#include <string>
#include <vector>

namespace notify {

// A session that failed. The text says in Portuguese what went wrong, with libcurl's reason and
// the server's last refusal when there was one.
class ErroSmtp : public ErroEmail {
public:
    ErroSmtp(const std::string& texto, bool tlsIndisponivel)
        : ErroEmail(texto), tlsIndisponivel_(tlsIndisponivel) {}
    // TLS cannot be had in this build at all (as opposed to a server that refused it).
    bool tlsIndisponivel() const { return tlsIndisponivel_; }

private:
    bool tlsIndisponivel_;
};

// One SMTP session: connects, upgrades with STARTTLS when the account asks for TLS (failing when
// the server does not offer it), logs in when the account has a user, sends the message to the
// recipients and disconnects. Throws ErroSmtp.
void enviaSmtp(const ContaSmtp& conta, const std::vector<std::string>& destinatarios,
               const std::string& mensagem);

} // namespace notify
