#pragma once

#include "base/Datas.h"
#include "db/Connection.h"
#include "exportlog/Filtro.h"

#include <string>
#include <string_view>
#include <vector>

namespace db {
class Query;
}

namespace exportlog {

// The statements of the exported-items search.

// The items with at least one delivery row inside the period (both days whole) that has the
// filter's state, in ORDEM order. The end day counts to its last instant: a delivery made in
// the afternoon of the end day belongs to a search that names that day.
std::string sqlItens(base::Data inicio, base::Data fim, Filtro filtro);

// The deliveries of one item (parameter POrdem) with the filter's state, whatever their date,
// in MAQUINA order; with the date of each when asked.
std::string sqlMaquinas(Filtro filtro, bool comData = false);

// CHAVE0, CHAVE1... of the query's current row, each followed by "#", up to the first empty one.
std::string chaves(const db::Query& query);

// One delivery of an item to a machine.
struct Entrega {
    std::string maquina;   // trimmed
    std::string atualizou; // "S" made, "N" still to be made; trimmed
    std::string dataAtual; // "dd/mm/yyyy hh:nn:ss"; only when asked for
    bool operator==(const Entrega&) const = default;
};

std::vector<Entrega> buscaEntregas(db::Connection& conexao, std::string_view ordem, Filtro filtro,
                                   bool comData = false);

} // namespace exportlog
