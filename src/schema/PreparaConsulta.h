#pragma once

#include "db/Connection.h"
#include "db/Query.h"

namespace schema {

// Readies the caller's reusable query for a new statement on the connection: closed,
// text cleared. A query works on the connection it was made for, so one made for another
// connection is a programming error and is refused.
void preparaConsulta(db::Connection& conexao, db::Query& query);

} // namespace schema
