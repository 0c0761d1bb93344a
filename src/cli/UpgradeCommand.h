#pragma once

#include "db/Connection.h"
#include "integration/BloqueioAtualizacao.h"

#include <chrono>

#include <ostream>

namespace cli {

// "integweb upgrade": brings the database to the complete integration schema, one run at a
// time (BloqueioAtualizacao, waiting up to lockWait for another run): the opening upgrade
// as the configuration window runs it, then the schema part of its OK (change-log core,
// FLAGINTEGRACAO columns, recording procedure, generator seeding), then any work an earlier
// run left unfinished (ConcluiPendencias: triggers switched back on, the capture switch put
// back, the DataSinc fill). No parameter is written, and the capture switch is left as it
// was found. Prints every statement sent that writes (everything but the probes' SELECTs)
// and a one-line summary with the number of steps that failed; a progress bar goes to stderr
// when it is a terminal. Exit 0 only when every step ran without error.
int runUpgrade(db::Connection& connection, std::ostream& out, std::ostream& err, bool progressIsTerminal,
               std::chrono::milliseconds lockWait = integracao::EsperaBloqueioAtualizacao);

} // namespace cli
