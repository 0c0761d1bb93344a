#pragma once

#include "db/Query.h"

namespace integracao {

// The two lookups the change-capture trigger routines are given, written into the
// caller's query (on the main connection) as the configuration window prepares them.

// Finds a row when any of the capture triggers exists. Parameters TABELA, INC, ALT and EXC;
// the AND binds first, which is harmless because trigger names are unique in a database.
void PreparaConsultaTriggersIntegracao(db::Query& consulta);

// The primary-key fields of a table in key order. Parameter TABELA, column RDB$FIELD_NAME.
void PreparaConsultaChavePrimaria(db::Query& consulta);

} // namespace integracao
