/*
 * Helpers for the log tests: a temporary folder that owns its tree for the life of the object,
 * plus functions that read and write whole files in binary mode, make reproducible test bytes,
 * split a log into CR LF lines and list a folder. leArquivo and linhasDe load the whole file into
 * memory. linhasDe reports a bad line as a gtest failure instead of throwing, so the test goes on
 * with the lines it did get.
 */
#include "PastaTemporaria.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

namespace logs::teste {

PastaTemporaria::PastaTemporaria() {
    // mkdtemp replaces the trailing XXXXXX in place, which is why the template lives in a writable
    // std::string and is passed through data().
    std::string modelo = (std::filesystem::temp_directory_path() / "integweb-log-XXXXXX").string();
    if (::mkdtemp(modelo.data()) == nullptr)
        throw std::runtime_error("mkdtemp falhou");
    caminho_ = modelo;
}

PastaTemporaria::~PastaTemporaria() {
    // The error_code overload keeps the destructor from throwing when the folder is already gone
    // or cannot be removed.
    std::error_code ignorado;
    std::filesystem::remove_all(caminho_, ignorado);
}

std::string leArquivo(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    // istreambuf_iterator copies raw bytes with no newline translation; a file that cannot be
    // opened yields an empty string.
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

void gravaArquivo(const std::filesystem::path& arquivo, const std::string& conteudo) {
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    saida << conteudo;
    // A failed open or a failed write both leave the stream in a failed state, and flush() reports
    // that by throwing.
    if (!saida.flush())
        throw std::runtime_error("falha ao gravar " + arquivo.string());
}

std::string conteudoDeTeste(std::size_t tamanho) {
    // The seed is the size itself, so the same size always gives the same bytes; each byte is the
    // low 8 bits of one 32-bit draw.
    std::mt19937 gerador(static_cast<std::mt19937::result_type>(tamanho));
    std::string conteudo(tamanho, '\0');
    for (char& c : conteudo)
        c = static_cast<char>(gerador() & 0xFF);
    return conteudo;
}

std::vector<std::string> linhasDe(const std::filesystem::path& arquivo) {
    const std::string texto = leArquivo(arquivo);
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        const auto fim = texto.find("\r\n", inicio);
        // A trailing piece with no CR LF fails the test and is left out of the result; an empty
        // file gives no lines, and a lone LF stays inside its line.
        if (fim == std::string::npos) {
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
    // directory_iterator gives no fixed order, so the names are sorted to make comparisons stable.
    std::ranges::sort(nomes);
    return nomes;
}

} // namespace logs::teste
