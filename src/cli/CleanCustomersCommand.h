#pragma once

#include "db/Connection.h"

#include <ostream>

namespace cli {

// "integweb clean-customers [--simular]": removes the characters the integration cannot carry
// from the customer records, as the console's "Ret.Caracter" window does, and prints the
// counts (only the customers that change are written). With `simular` nothing is written: it
// prints what a run would change, with a few examples. The progress bar goes to `err` when it
// is a terminal. Failures leave as exceptions (the rows written before one stay written; a
// customer another connection holds stops the run after the lock timeout, naming
// CLIENTE).
int runCleanCustomers(db::Connection& connection, bool simular, std::ostream& out, std::ostream& err,
                      bool progressIsTerminal);

} // namespace cli
