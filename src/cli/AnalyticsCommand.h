#pragma once

#include "db/Connection.h"

#include <optional>
#include <ostream>
#include <string>

namespace cli {

// "integweb analytics test [--filial CODIGO]": sends, and waits for, the report the main window
// would send after a login on that branch (default: the lowest active one), to the address and
// with the token stored in PARADIV. Prints the status and the body; 0 for a status 200 to 399.
int runAnalyticsTest(db::Connection& connection, const std::optional<std::string>& filial, std::ostream& out,
                     std::ostream& err);

} // namespace cli
