#pragma once

#include "db/Connection.h"

#include <string>
#include <vector>

namespace schematest {

// The user objects of a database as lines of text: tables with their record format,
// fields, indices with their segments, constraints, triggers with their sources, and
// generators with their values. Two equal pictures mean nothing in the structure changed.
std::vector<std::string> retratoEsquema(db::Connection& conexao);

} // namespace schematest
