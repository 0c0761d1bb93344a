#pragma once

#include "db/Connection.h"

namespace db {

// Work that must roll back when it fails, over the console's transaction routines: the
// constructor starts the transaction (IniciaTransacao: an open one is joined), commit()
// confirms it (ConfirmaTransacao), and leaving the scope any other way (an exception, an
// early return) undoes it (DesfazTransacao). A rollback that fails while the scope unwinds is
// let go: the error already on its way is what the caller needs to see.
//
//     db::TransactionScope tx(cnQuorvan);
//     query.execute();
//     tx.commit();
class TransactionScope {
public:
    explicit TransactionScope(Connection& connection, int transactionId = 1);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    void commit();
    // Undoes now, reporting a failing rollback (for paths that roll back and go on).
    void rollback();
    bool finished() const { return finished_; }

private:
    Connection& connection_;
    int transactionId_;
    bool finished_ = false;
};

} // namespace db
