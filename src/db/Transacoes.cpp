#include "db/Transacoes.h"

namespace db {

void IniciaTransacao(Connection& connection, int /*transactionId*/) {
    // The connection holds one transaction; an open one is joined, whatever its id.
    if (!connection.inTransaction())
        connection.startTransaction();
}

void ConfirmaTransacao(Connection& connection, int /*transactionId*/) {
    if (connection.inTransaction())
        connection.commit();
}

void DesfazTransacao(Connection& connection, int /*transactionId*/) {
    if (connection.inTransaction())
        connection.rollback();
}

} // namespace db
