#pragma once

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
    BesideExecutable(const BesideExecutable&) = delete;
    BesideExecutable& operator=(const BesideExecutable&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path caminhoIni() const { return dir_.path() / "caminho.ini"; }

private:
    TempDir dir_{"integweb-gui"};
};

} // namespace testsupport
