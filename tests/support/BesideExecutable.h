#pragma once

<<<<<<< HEAD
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
=======
#include "base/Paths.h"
#include "support/TempDir.h"

#include <filesystem>

namespace testsupport {

// A temporary folder that stands for the executable's folder while the object lives: the
// console looks for caminho.ini there.
class BesideExecutable {
public:
    BesideExecutable() { base::overrideExecutableDir(dir_.path()); }
    ~BesideExecutable() { base::overrideExecutableDir({}); }
>>>>>>> main
    BesideExecutable(const BesideExecutable&) = delete;
    BesideExecutable& operator=(const BesideExecutable&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }
<<<<<<< HEAD
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    std::filesystem::path caminhoIni() const { return dir_ / "caminho.ini"; }
    // Writes a file of that name with exactly these bytes.
    void escreve(const std::string& name, const std::string& content) const { writeFile(dir_ / name, content); }

private:
    TempDir dir_;
=======
    std::filesystem::path caminhoIni() const { return dir_.path() / "caminho.ini"; }

private:
    TempDir dir_{"integweb-gui"};
>>>>>>> main
};

} // namespace testsupport
