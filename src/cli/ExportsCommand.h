#pragma once

#include "db/Connection.h"
#include "exportlog/Filtro.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace cli {

// "todos", "nao-exportados", "exportados"; nothing for anything else.
std::optional<exportlog::Filtro> filtroPorNome(std::string_view nome);

// "integweb exports list": the items with a delivery in the period in the filter's state, one
// line each: ORDEM, AÇÃO, TABELA and CHAVES separated by tabs, in ORDEM order. The dates are
// completed and checked as the browser does (empty: every delivery ever made); a refused date
// is reported with the browser's message and exit 1.
int runExportsList(db::Connection& conexao, const std::string& de, const std::string& ate,
                   exportlog::Filtro filtro, std::ostream& out, std::ostream& err);

// "integweb exports show ORDEM": the item's deliveries in the filter's state, whatever their
// date: machine, state and date, separated by tabs, in machine order.
int runExportsShow(db::Connection& conexao, const std::string& ordem, exportlog::Filtro filtro,
                   std::ostream& out, std::ostream& err);

// "integweb purge --ate D": counts what the purge up to D would delete; with `sim`, deletes it
// and says how much went (each naming the date), then has what it deleted collected (saying so
// first on a terminal). D is a whole date, dd/mm/aaaa: nothing is completed. A refused date:
// why, and exit 1; a failed purge: its message, nothing deleted, exit 2.
int runPurge(db::Connection& conexao, const std::string& ate, bool sim, std::ostream& out, std::ostream& err,
             bool terminal = false);

} // namespace cli
