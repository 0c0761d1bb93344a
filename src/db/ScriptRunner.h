#pragma once

#include "db/Connection.h"

#include <string>
#include <string_view>
#include <vector>

namespace db {

// Splits an isql-style script into statements: ";" ends a statement unless "SET TERM"
// chose another terminator; literals and comments are respected. "SET SQL DIALECT",
// "SET TERM" and "SET NAMES" are consumed here; "COMMIT" and "ROLLBACK" come out as
// statements of their own.
std::vector<std::string> splitScript(std::string_view script);

// Runs a script statement by statement on the connection inside one explicit
// transaction that every COMMIT in the script commits (and that ends committed).
// A failing statement rolls back what is uncommitted and raises the server's error
// with the statement's position.
void runScript(Connection& connection, std::string_view script);

} // namespace db
