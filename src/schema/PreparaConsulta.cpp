/*
 * Checks by address that the query belongs to the given connection, then closes it and clears its
 * text.
 */
#include "schema/PreparaConsulta.h"

#include <stdexcept>

namespace schema {

void preparaConsulta(db::Connection& conexao, db::Query& query) {
    if (&query.connection() != &conexao)
        throw std::logic_error("A consulta informada pertence a outra conexão.");
    query.close();
    query.clearSql();
}

} // namespace schema
