#pragma once

#include "base/Paths.h"
#include "support/TempDir.h"

#include <filesystem>

namespace testsupport {

// Puts (or takes away) a copy of the built transport library in a folder that stands for the
// executable's, so a test decides whether the loader finds it.
class PastaComBiblioteca {
public:
    PastaComBiblioteca() { base::overrideExecutableDir(pasta_.path()); }
    ~PastaComBiblioteca() { base::overrideExecutableDir({}); }

    void poe() const {
        std::filesystem::copy_file(QUORVANREST_PATH, arquivo(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void tira() const { std::filesystem::remove(arquivo()); }
    std::filesystem::path arquivo() const { return pasta_.path() / "libQuorvanREST.so"; }

private:
    TempDir pasta_{"integweb-exe"};
};

} // namespace testsupport
