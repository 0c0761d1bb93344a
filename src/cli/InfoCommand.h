#pragma once

#include "cli/CliContext.h"

#include <ostream>

namespace cli {

// "integweb info": what the database and the client library are.
int runInfo(CliContext& context, std::ostream& out);

} // namespace cli
