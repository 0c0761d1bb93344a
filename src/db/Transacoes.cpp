#include "db/Transacoes.h"

#include <atomic>

namespace db {
namespace {
std::atomic<int> lastTransactionId{-1};
}

void IniciaTransacao(Connection& connection, int transactionId) {
    if (transactionId >= 0 && transactionId == lastTransactionId && connection.inTransaction())
        return;
    lastTransactionId = transactionId;
    // The connection holds one transaction; an open one under another id is joined.
    if (!connection.inTransaction())
        connection.startTransaction();
}

void ConfirmaTransacao(Connection& connection, int transactionId) {
    if (!connection.inTransaction())
        return;
    lastTransactionId = transactionId;
    connection.commit();
}

void DesfazTransacao(Connection& connection, int /*transactionId*/) {
    if (connection.inTransaction())
        connection.rollback();
}

} // namespace db
