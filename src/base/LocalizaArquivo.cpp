/*
 * Tries the exact name first, then lists the folder and compares names with ASCII letters folded
 * to lower case.
 */
#include "base/LocalizaArquivo.h"

#include <algorithm>
#include <string>

namespace base {
namespace {

bool mesmoNome(std::string_view a, std::string_view b) {
    const auto minuscula = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, minuscula, minuscula);
}

bool ehArquivo(const std::filesystem::path& caminho) {
    std::error_code erro;
    return std::filesystem::is_regular_file(caminho, erro);
}

} // namespace

std::optional<std::filesystem::path> LocalizaArquivo(const std::filesystem::path& pasta,
                                                     std::string_view nome) {
    const auto exato = pasta / nome;
    if (ehArquivo(exato))
        return exato;

    std::optional<std::filesystem::path> achado;
    std::error_code erro;
    // A listing error ends the search quietly with whatever was found so far.
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        const auto caminho = it->path();
        // Among case variants the smallest filename wins: "CAMINHO.INI" comes before
        // "Caminho.ini".
        if (mesmoNome(caminho.filename().string(), nome) && ehArquivo(caminho) &&
            (!achado || caminho.filename() < achado->filename()))
            achado = caminho;
    }
    return achado;
}

} // namespace base
