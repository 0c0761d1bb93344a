#pragma once

#include "cli/CliContext.h"

#include <ostream>

namespace cli {

// "integweb write-ini": writes caminho.ini as the console's set-up window does, from
// --database, --user and --password (all three required).
int runWriteIni(CliContext& context, std::ostream& out);

} // namespace cli
