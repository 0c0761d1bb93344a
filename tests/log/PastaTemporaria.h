#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace logs::teste {

// A fresh folder of its own under the system's temporary folder, removed with its content.
class PastaTemporaria {
public:
    PastaTemporaria();
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }
    std::filesystem::path operator/(const std::string& nome) const { return caminho_ / nome; }

private:
    std::filesystem::path caminho_;
};

std::string leArquivo(const std::filesystem::path& arquivo);
void gravaArquivo(const std::filesystem::path& arquivo, const std::string& conteudo);

// Pseudo-random bytes that do not compress, the same for the same size.
std::string conteudoDeTeste(std::size_t tamanho);

// The lines of a log file, each without its CR LF; fails the test on a line that lacks it.
std::vector<std::string> linhasDe(const std::filesystem::path& arquivo);

// Names of the entries of a folder, sorted.
std::vector<std::string> conteudoDaPasta(const std::filesystem::path& pasta);

} // namespace logs::teste
