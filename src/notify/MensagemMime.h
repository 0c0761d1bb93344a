#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace notify {

// What one message says, in UTF-8.
struct MensagemEmail {
    std::string nomeRemetente; // the sender's display name
    std::string remetente;     // the sender's address
    std::vector<std::string> destinatarios;
    std::string assunto;
    std::vector<std::string> linhas; // the body, one line each
};

// The message as it goes over SMTP: a plain-text body in ISO-8859-1, quoted-printable so that
// accents and long lines arrive intact whatever the servers on the way. Characters that
// ISO-8859-1 has not become "?"; CR and LF inside header values are dropped.
std::string montaMensagemMime(const MensagemEmail& mensagem, std::chrono::system_clock::time_point data);

// UTF-8 to ISO-8859-1; a character outside it (or a byte that is not UTF-8) becomes "?".
std::string paraLatin1(std::string_view utf8);

} // namespace notify
