#pragma once

#include "db/BackgroundWork.h"
#include "db/Connection.h"

#include <memory>

namespace integracao {

// Has the engine collect the row versions a purge of delivered items left behind, once the
// purge committed and no older transaction of this connection is still open (the upgrade
// lock's, for one): versions an open transaction may still see are not collected.
//
// Nobody collects them before a reader meets them, not even a server's collector: the next
// reader of those tables (the next opening's purge probe, walking the dead index entries) would
// pay for it, while the administrator waits. Here the two tables are walked once,
// sequentially. That costs about as much as the purge where the engine collects in its readers
// (the embedded engine, which this program sets so; a server whose database is configured with
// GCPolicy = cooperative) and about ten times as much under a server's default combined policy,
// where the reader and the server's collector work over the same pages. The configuration
// window runs it on an attachment of its own, beside the open window; the command line, right
// away.
void RecolheVersoesExcluidas(db::Connection& cnQuorvan);

// The same on an attachment and a thread of its own, for a window that goes on meanwhile.
std::unique_ptr<db::BackgroundWork> RecolheVersoesExcluidasAoLado(const db::ConnectionParams& banco);

} // namespace integracao
