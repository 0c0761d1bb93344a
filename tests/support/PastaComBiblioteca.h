#pragma once

#include "support/BesideExecutable.h"

#include <filesystem>

namespace testsupport {

// A folder standing for the executable's, where a test puts a copy of the built
// transport library, and so decides whether the loader finds it. The including target defines
// QUORVANREST_PATH, the built library.
class PastaComBiblioteca {
public:
    void poe() const {
        std::filesystem::copy_file(QUORVANREST_PATH, arquivo(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path arquivo() const { return pasta_.path() / "libQuorvanREST.so"; }

private:
    BesideExecutable pasta_;
};

} // namespace testsupport
