#pragma once

#include "db/Connection.h"

namespace schema {

// DesfazTransacao on a failure path: the error being raised is what the caller needs to
// see, so a failing rollback (a transaction the server already lost) is let go.
void desfazSemFalha(db::Connection& conexao) noexcept;

} // namespace schema
