#pragma once

#include "db/Connection.h"

namespace integracao {

// Walks MVINTEGGERAL and INTEGMAQUINA once so that the engine collects the row versions a
// purge of delivered items left behind. Without it, the first reader that scans those
// tables after the purge pays for the clean-up: the next opening of the configuration, or
// a replication process at work. Run it after the purge committed and with no older
// transaction of this connection still open (the upgrade lock's, for one): versions that
// an open transaction may still see are not collected.
void RecolheVersoesExcluidas(db::Connection& cnQuorvan);

} // namespace integracao
