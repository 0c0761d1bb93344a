#pragma once

#include "db/Connection.h"

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// "integweb targets list": the registry mode, then one line per IGFMAQUINA row (branch code,
// machine code, branch name, ULTIMOID, ULTIDSERVER, tab-separated); in branch mode also the
// branches that are not targets. Reads only.
int runTargetsList(db::Connection& connection, std::ostream& out);

// "integweb targets add CODIGO [--maquina NNN]..." / "targets remove ...": opens the branch
// registry as the window does (its upgrades included), then registers or removes the branch
// (branch mode) or the branch's machines (machine mode; remove without --maquina takes them
// all) in one transaction, touching no other target's row, and says what each one was.
// Exit 1 for an unknown branch or a machine code that does not fit the mode; a storing failure
// (a row another connection holds past the lock timeout included) leaves IGFMAQUINA
// untouched and is raised.
int runTargetsAdd(db::Connection& connection, const std::string& filial,
                  const std::vector<std::string>& maquinas, std::ostream& out, std::ostream& err);
int runTargetsRemove(db::Connection& connection, const std::string& filial,
                     const std::vector<std::string>& maquinas, std::ostream& out, std::ostream& err);

} // namespace cli
