#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace notify {

// One SMTP account as a session uses it.
struct ContaSmtp {
    std::string host;
    int porta = 0;       // 0: the protocol's default
    std::string usuario; // empty: no login
    std::string senha;
    std::string remetente;                // the sender's address
    bool tls = false;                     // STARTTLS, and it is required: never a fallback to clear text
    std::string arquivoCa;                // a private CA file; empty: the system's store
    std::chrono::seconds tempoLimite{30}; // to connect, and for every answer of the server
};

// The private CA file named in the run's caminho.ini ([EMAIL] CAFile; empty path: the file
// beside the executable); empty when there is none.
std::string arquivoCaConfigurado(const std::filesystem::path& caminhoIni = {});

// A list of addresses separated by ";" or ",", each trimmed; empty items are left out.
std::vector<std::string> separaEnderecos(std::string_view lista);

} // namespace notify
