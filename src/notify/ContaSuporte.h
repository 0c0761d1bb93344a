#pragma once

#include "notify/ContaSmtp.h"

#include <filesystem>
#include <optional>
#include <string>

namespace notify {

inline constexpr std::string_view NomeArquivoSuporte = "suporte.ini";

// The support team's mailbox, kept out of the program: suporte.ini beside the executable,
// section SUPORTE, keys Host, Porta (587), Usuario (also the sender), Senha (coded as caminho.ini
// codes credentials) and SSL ("S" unless "N": STARTTLS required, so the password never crosses
// the network in clear).
std::optional<ContaSmtp> leContaSuporte();

// Where leContaSuporte looks.
std::filesystem::path arquivoContaSuporte();

// The support mailbox's address (its Usuario), to which error reports go by default; empty
// without suporte.ini.
std::string emailSuporte();

// The mail domain of the support mailbox ("@empresa.com.br"); empty without suporte.ini.
std::string dominioSuporte();

} // namespace notify
