#pragma once

#include "db/Connection.h"
#include "integration/SituacaoIntegracao.h"

#include <ostream>

namespace cli {

// The integration schema as support staff need to see it: every integration table with its
// columns (domain, type, NOT NULL), every trigger of the database with its table and state, and
// whether each integration procedure exists. Reads the system tables only.
void relatorioEsquema(db::Connection& connection, const integracao::SituacaoIntegracao& situacao,
                      std::ostream& out);

} // namespace cli
