#pragma once

#include "db/Connection.h"

namespace integracao {

// Has the engine collect the row versions a purge of delivered items left behind, once the
// purge committed and no older transaction of this connection is still open (the upgrade
// lock's, for one): versions an open transaction may still see are not collected.
//
// Through a server, nothing is read: the server's own collector clears them within seconds,
// and a reader scanning the tables meanwhile slows both down about tenfold. The embedded
// engine collects in its readers only, so without this the next reader of those tables (the
// next opening's purge probe, walking the dead index entries) would pay for it; here the two
// tables are walked once, sequentially, which costs about as much as the purge did. The
// configuration window runs it on an attachment of its own, beside the open window; the
// command line, right away. Returns whether they were walked.
bool RecolheVersoesExcluidas(db::Connection& cnQuorvan);

} // namespace integracao
