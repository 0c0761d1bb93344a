#include "cli/SenhaInformada.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace cli {
namespace {

// No password is this long; a file without a line break (a device, a stray binary) stops here.
constexpr std::size_t TamanhoMaximoLinha = 4096;

std::string primeiraLinha(const std::string& arquivo) {
    // A pipe is welcome (--password-file <(...)): it is read, not checked as a settings file.
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada)
        throw std::runtime_error(fmt::format("Não foi possível ler a senha do arquivo \"{}\" (--password-file): {}.",
                                             arquivo, std::generic_category().message(errno)));
    std::string linha;
    char c = 0;
    while (linha.size() <= TamanhoMaximoLinha && entrada.get(c) && c != '\n')
        linha += c;
    if (linha.size() > TamanhoMaximoLinha)
        throw std::runtime_error(fmt::format(
            "O arquivo \"{}\" (--password-file) não começa por uma linha com a senha.", arquivo));
    if (!linha.empty() && linha.back() == '\r')
        linha.pop_back();
    return linha;
}

} // namespace

std::optional<std::string> senhaInformada(const std::optional<std::string>& senha,
                                          const std::optional<std::string>& arquivo) {
    if (senha)
        return senha;
    if (arquivo)
        return primeiraLinha(*arquivo);
    if (const char* ambiente = std::getenv("INTEGWEB_PASSWORD"))
        return std::string(ambiente);
    return std::nullopt;
}

} // namespace cli
