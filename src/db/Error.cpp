/*
 * Answers whether an error carries a given ISC code, groups the codes that mean another connection
 * holds a needed row or table, and builds TabelaEmUso from such an error.
 */
#include "db/Error.h"

#include <algorithm>
#include <ibase.h>

namespace db {

bool Error::hasCode(std::intptr_t code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

bool Error::lockConflict() const {
    return hasCode(isc_lock_timeout) || hasCode(isc_lock_conflict) || hasCode(isc_deadlock) ||
           hasCode(isc_update_conflict);
}

// Keeps the cause's codes and SQL code.
TabelaEmUso::TabelaEmUso(const std::string& tabela, const Error& causa)
    : Error("A tabela " + tabela +
                " está em uso por outra conexão, que mantém bloqueado um registro de que esta operação "
                "precisa. Nada foi alterado; tente novamente quando a outra conexão terminar.",
            causa.codes(), causa.sqlCode()),
      tabela_(tabela) {}

} // namespace db
