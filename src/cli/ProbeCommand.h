#pragma once

#include "db/Connection.h"

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// "integweb probe KIND ARGS": asks the schema toolkit's probes about one object.
//   table T | field T F | index T I | trigger T X | generator G | domain D | key T
// Prints "sim" or "não" (a field adds its domain and NOT NULL, a key prints its fields in
// key order). Exit 0 for yes, 1 for no, 2 for a wrong command line or a failure.
int runProbe(db::Connection& connection, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);

} // namespace cli
