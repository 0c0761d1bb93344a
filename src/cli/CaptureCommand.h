#pragma once

#include "db/Connection.h"

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// "integweb capture list": the tables that carry change-capture triggers.
int runCaptureList(db::Connection& connection, std::ostream& out);

// "integweb capture add T..." / "capture remove T...": makes sure the change log, the
// FLAGINTEGRACAO columns and the recording procedure exist, then re-creates (add) or drops
// (remove) the triggers of each named table. Tables that cannot carry them are refused by
// name and left alone; the others go on. Exit 0 when every table was done, 1 otherwise.
int runCaptureAdd(db::Connection& connection, const std::vector<std::string>& tables, std::ostream& out,
                  std::ostream& err);
int runCaptureRemove(db::Connection& connection, const std::vector<std::string>& tables, std::ostream& out,
                     std::ostream& err);

// "integweb capture suspend" / "capture resume": sets PARATLM.INTEGGERAL to 1 (nothing is
// recorded) or 0 (changes are recorded) in every row, adding the column when missing. Exit
// 1 when PARATLM has no row to hold the switch.
int runCaptureSwitch(db::Connection& connection, bool resume, std::ostream& out, std::ostream& err);

} // namespace cli
