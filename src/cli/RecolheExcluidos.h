#pragma once

#include "db/Connection.h"

#include <ostream>

namespace cli {

// Has what a purge of delivered items deleted collected before the command ends (its process
// ends right after, and the next reader of the change log would pay for it otherwise). On a
// terminal it first says so, as it may take about as long as the purge. A failure only warns:
// the purge stands.
void recolheExcluidos(db::Connection& c, std::ostream& err, bool terminal);

} // namespace cli
