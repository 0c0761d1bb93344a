#pragma once

#include "db/Connection.h"

#include <ostream>

namespace cli {

// "integweb upgrade": the opening upgrade of the integration schema, as the configuration
// window runs it, then the DataSinc fill when this run added TRANSFESTOQUE.DATASINC (as
// closing the window does). Prints every statement sent that writes (everything but the
// probes' SELECTs) and a one-line summary; a progress bar goes to stderr when it is a
// terminal. Exit 0 only when every step ran.
int runUpgrade(db::Connection& connection, std::ostream& out, std::ostream& err, bool progressIsTerminal);

} // namespace cli
