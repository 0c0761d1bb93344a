#pragma once

#include "db/Connection.h"

#include <string>
#include <vector>

namespace testsupport {

// Every row of a query, its fields as text with blanks trimmed ("<null>" for NULL) joined by
// "|": a table's content in one comparable value.
std::vector<std::string> rowsAsText(db::Connection& connection, const std::string& sql);

} // namespace testsupport
