#include "db/TransactionScope.h"

#include "db/Transacoes.h"

namespace db {

TransactionScope::TransactionScope(Connection& connection, int transactionId)
    : connection_(connection), transactionId_(transactionId) {
    IniciaTransacao(connection_, transactionId_);
}

TransactionScope::~TransactionScope() {
    if (finished_)
        return;
    try {
        DesfazTransacao(connection_, transactionId_);
    } catch (...) {
    }
}

void TransactionScope::commit() {
    // Finished first: a commit the server refuses leaves the transaction to the caller's
    // error path as the routines do, not to a second attempt from the destructor.
    finished_ = true;
    ConfirmaTransacao(connection_, transactionId_);
}

void TransactionScope::rollback() {
    finished_ = true;
    DesfazTransacao(connection_, transactionId_);
}

} // namespace db
