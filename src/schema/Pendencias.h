#pragma once

#include "db/Connection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace schema {

// Work the console has promised to finish, kept in the database (table INTEGPENDENCIA) so
// that a run killed or failed half-way leaves the promise behind for the next upgrade
// instead of in its memory. A promise is written before or in the same commit as the change
// that creates the need, and erased in the same commit as the work that fulfils it. The
// replication processes never read the table, and capture never touches it.
namespace pendencia {
// An ERP trigger the console switched off; objeto: the trigger, valor: its table.
constexpr std::string_view trigger = "TRIGGER";
// TRANSFESTOQUE.DATASINC was added and its one-time fill is due; objeto: the table.
constexpr std::string_view dataSinc = "DATASINC";
// The capture switch was changed and must go back; objeto "PARATLM", valor: the value
// found (NULL when it was NULL).
constexpr std::string_view integGeral = "INTEGGERAL";
} // namespace pendencia

struct Pendencia {
    std::string tarefa;
    std::string objeto;
    std::optional<std::string> valor;
};

// Creates the table when it is missing, in a commit of its own. Two upgrades starting at
// once may both try: the loser finds it made and goes on.
void GaranteTabelaPendencias(db::Connection& conexao);
bool ExisteTabelaPendencias(db::Connection& conexao);

// In the open transaction (or committing on its own when none is open). A promise already
// recorded is kept as it was: the first value found is the one to go back to.
void RegistraPendencia(db::Connection& conexao, std::string_view tarefa, const std::string& objeto,
                       const std::optional<std::string>& valor = std::nullopt);
void ConcluiPendencia(db::Connection& conexao, std::string_view tarefa, const std::string& objeto);

// The promises of one kind, oldest first; none when the table is missing.
std::vector<Pendencia> LePendencias(db::Connection& conexao, std::string_view tarefa);

} // namespace schema
