#pragma once

#include <ostream>

namespace cli {

// "integweb log archive": packs the oversize logs of the log folder beside the executable now,
// waits for it and reports what was packed. Exit 1 when a file could not be packed.
int runLogArchive(std::ostream& out, std::ostream& err);

} // namespace cli
