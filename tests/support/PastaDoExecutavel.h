#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace testsupport {

// Points "beside the executable" at a fresh temporary folder while the object lives, so the
// start-up files a test writes there are the ones the code under test finds.
class PastaDoExecutavel {
public:
    PastaDoExecutavel();
    ~PastaDoExecutavel();
    PastaDoExecutavel(const PastaDoExecutavel&) = delete;
    PastaDoExecutavel& operator=(const PastaDoExecutavel&) = delete;

    const std::filesystem::path& path() const { return pasta_.path(); }
    std::filesystem::path operator/(const std::string& nome) const { return pasta_ / nome; }
    // Writes a file of that name with exactly these bytes.
    void escreve(const std::string& nome, const std::string& conteudo) const;

private:
    TempDir pasta_;
};

} // namespace testsupport
