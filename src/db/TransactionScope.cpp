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
    // A commit the server refuses (a key or NOT NULL checked at commit) leaves the transaction
    // open: the scope then undoes it as it unwinds.
    ConfirmaTransacao(connection_, transactionId_);
    finished_ = true;
}

void TransactionScope::rollback() {
    finished_ = true;
    DesfazTransacao(connection_, transactionId_);
}

} // namespace db
