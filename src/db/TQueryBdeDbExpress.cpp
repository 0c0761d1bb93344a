/*
 * Builds a Query over either a Connection or a BdeDatabase, chosen by dynamic_cast; a BdeDatabase
 * is opened first when not connected, and bde_ records that kind.
 */
#include "db/TQueryBdeDbExpress.h"

#include "db/BdeDatabase.h"
#include "db/Error.h"

namespace db {

TQueryBdeDbExpress::TQueryBdeDbExpress(ObjetoConexao* connection) {
    if (!connection)
        throw Error("Objeto de conexão não informado");
    if (auto* c = dynamic_cast<Connection*>(connection)) {
        query_ = std::make_unique<Query>(*c);
    } else if (auto* b = dynamic_cast<BdeDatabase*>(connection)) {
        if (!b->connected())
            b->open();
        query_ = std::make_unique<Query>(b->connection());
        bde_ = true;
    } else {
        throw Error("Objeto de conexão inválido");
    }
}

} // namespace db
