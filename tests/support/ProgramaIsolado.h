#pragma once

#include "support/ProcessoFilho.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A program copied into a folder of its own and run from there, so what it finds and writes
// "beside the executable" (caminho.ini, suporte.ini, the log folder) is the test's alone.
class ProgramaIsolado {
public:
    explicit ProgramaIsolado(const std::filesystem::path& programa);

    const std::filesystem::path& pasta() const { return pasta_.path(); }
    std::filesystem::path operator/(const std::string& nome) const { return pasta_ / nome; }
    // Runs the copy with these arguments (after the program's name) to its end.
    FimProcesso executa(const std::vector<std::string>& argumentos) const;

private:
    TempDir pasta_{"integweb-programa"};
    std::filesystem::path programa_;
};

} // namespace testsupport
