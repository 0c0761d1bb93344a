#pragma once

#include "db/Connection.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <string>
#include <vector>

namespace integracao {

// The work an earlier run promised and did not finish (schema/Pendencias.h).

// Switches back on the ERP triggers the console switched off (a trigger dropped since is
// forgotten) and puts the capture switch back to the value it was found at. Runs first in
// every upgrade, so the ERP works as before whatever happens next.
void RetomaTriggersECaptura(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao);

// All that is due, each piece on its own: the above, then the one-time fill of
// TRANSFESTOQUE.DATASINC. Returns the failure of each piece that failed (it stays recorded
// for the next run); empty when all is done.
std::vector<std::string> ConcluiPendencias(const schema::TRotinasComunsConfiguracao& rotinas,
                                           db::Connection& conexao);

} // namespace integracao
