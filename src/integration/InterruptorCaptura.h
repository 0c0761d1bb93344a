#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// PARATLM.INTEGGERAL, the switch PGRAVA_MVINTEGGERAL reads before recording a change.

// Adds the switch when PARATLM has none, set to 0 (capture on) in the rows it was added to;
// an existing switch is left as it is. The promise of that 0 is recorded before the column
// is added, so a run that dies in between leaves it to the next upgrade.
void GaranteInterruptorCaptura(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                               db::Query& query);

// Sets the switch in every row, adding it when missing: on (0) or suspended (1). Returns
// the rows set; 0 when PARATLM has no row, which leaves capture off.
std::int64_t DefineCaptura(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                           bool ativa);

} // namespace integracao
