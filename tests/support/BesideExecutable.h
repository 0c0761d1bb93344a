#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace testsupport {

// A temporary folder that stands for the executable's folder while the object lives, so the
// files a test writes there (caminho.ini, aliases.ini, suporte.ini...) are the ones the code
// under test finds beside the executable.
class BesideExecutable {
public:
    explicit BesideExecutable(const std::string& prefix = "integweb-beside");
    ~BesideExecutable();
    BesideExecutable(const BesideExecutable&) = delete;
    BesideExecutable& operator=(const BesideExecutable&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    std::filesystem::path caminhoIni() const { return dir_ / "caminho.ini"; }
    // Writes a file of that name with exactly these bytes.
    void escreve(const std::string& name, const std::string& content) const { writeFile(dir_ / name, content); }

private:
    TempDir dir_;
};

} // namespace testsupport
