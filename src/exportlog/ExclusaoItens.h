#pragma once

#include "base/Datas.h"
#include "db/Connection.h"

#include <cstdint>

namespace db {
class Query;
}

namespace exportlog {

// The purge of the change log: the items every machine has received up to a day, with their
// delivery rows. With D the chosen day at 00:00, an item goes when it has a delivery row dated
// up to D, no delivery row of any date still "N", and every row dated up to D is "S"; then
// every delivery row whose item is gone goes too, however long ago it was orphaned.

// "DelMvIntegGeral" (parameters PData1, PData2, PData3) and "DelIntegECF".
void PreparaDelMvIntegGeral(db::Query& query);
void PreparaDelIntegECF(db::Query& query);

struct ContagemExclusao {
    std::int64_t itens = 0;    // MVINTEGGERAL rows
    std::int64_t entregas = 0; // INTEGMAQUINA rows
    bool operator==(const ContagemExclusao&) const = default;
};

// How long the purge waits for a row another connection holds before it gives up, in seconds:
// the replication processes keep writing delivery rows, and a purge must fail and say so
// rather than hang the console behind one of them.
inline constexpr int EsperaBloqueioPadrao = 10;

// Deletes both in one transaction on the connection (joining one already open) and commits;
// on any error nothing is deleted and the error goes on.
ContagemExclusao ExcluiItensSincronizados(db::Connection& conexao, base::Data ate,
                                          int esperaBloqueio = EsperaBloqueioPadrao);

// What ExcluiItensSincronizados would delete now, deleting nothing.
ContagemExclusao ContaItensSincronizados(db::Connection& conexao, base::Data ate);

} // namespace exportlog
