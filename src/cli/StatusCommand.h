#pragma once

#include "db/Connection.h"

#include <ostream>

namespace cli {

// "integweb status": what of the integration is in place. Exit 1 when anything is
// missing, inactive or stale (a capture trigger that no longer matches its table's key).
// With `json`, the same findings as one JSON object.
int runStatus(db::Connection& connection, std::ostream& out, bool json = false);

} // namespace cli
