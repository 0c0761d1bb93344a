/*
 * Helpers for the log tests: deterministic content that does not compress, splitting a file on CR
 * LF, and sorted folder listings, so results compare the same on any run or file system.
 */
#include "ArquivosDeLog.h"

#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

namespace logs::teste {

std::string conteudoDeTeste(std::size_t tamanho) {
    // Seeded with the size, so equal sizes give identical bytes and different sizes give different
    // content; each byte is the low 8 bits of one draw.
    std::mt19937 gerador(static_cast<std::mt19937::result_type>(tamanho));
    std::string conteudo(tamanho, '\0');
    for (char& c : conteudo)
        c = static_cast<char>(gerador() & 0xFF);
    return conteudo;
}

std::vector<std::string> linhasDe(const std::filesystem::path& arquivo) {
    const std::string texto = testsupport::readFile(arquivo);
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    // An empty file yields no lines, and text that ends in CR LF yields no trailing empty line.
    while (inicio < texto.size()) {
        const auto fim = texto.find("\r\n", inicio);
        if (fim == std::string::npos) {
            // A trailing fragment without CR LF is reported and left out of the result.
            ADD_FAILURE() << "linha sem CR LF no fim de " << arquivo << ": " << texto.substr(inicio);
            break;
        }
        linhas.push_back(texto.substr(inicio, fim - inicio));
        inicio = fim + 2;
    }
    return linhas;
}

std::vector<std::string> conteudoDaPasta(const std::filesystem::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta))
        nomes.push_back(entrada.path().filename().string());
    // directory_iterator has no defined order; sorting lets tests compare against literal vectors.
    std::ranges::sort(nomes);
    return nomes;
}

} // namespace logs::teste
