#pragma once

#include "db/Connection.h"

#include <ostream>

namespace cli {

// "integweb status": what of the integration is in place. Exit 1 when anything is
// missing, inactive or stale (a capture trigger that no longer matches its table's key).
int runStatus(db::Connection& connection, std::ostream& out);

} // namespace cli
