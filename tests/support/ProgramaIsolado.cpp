/*
 * Gives a program a private folder. The constructor places the program's file there, and each
 * executa call starts that placed file as a child process and waits for it to end.
 */
#include "support/ProgramaIsolado.h"

namespace testsupport {

ProgramaIsolado::ProgramaIsolado(const std::filesystem::path& programa)
    : programa_(pasta_ / programa.filename().string()) {
    std::error_code ec;
    std::filesystem::create_hard_link(programa, programa_, ec); // the same file, where it can be
    // When linking fails, a full copy is made instead, and a failing copy throws.
    if (ec)
        std::filesystem::copy_file(programa, programa_);
}

FimProcesso ProgramaIsolado::executa(const std::vector<std::string>& argumentos) const {
    std::vector<std::string> linha{programa_.string()};
    linha.insert(linha.end(), argumentos.begin(), argumentos.end());
    ProcessoFilho filho(linha);
    return filho.aguarda();
}

} // namespace testsupport
