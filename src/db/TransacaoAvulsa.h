#pragma once

#include "db/Connection.h"
#include "db/Handles.h"

#include <string>

namespace db {

// A transaction of its own on the connection's attachment, beside its explicit one, for work
// that must stay uncommitted while the connection's other work commits: a lock held by a row
// it updated. A second attachment would do the same at the price of its attach and detach,
// several round trips each over a slow link. Rolled back when it goes; the connection must
// outlive it. Its statements are not shown to the connection's observers: they are no part of
// the work they watch.
class TransacaoAvulsa {
public:
    TransacaoAvulsa(Connection& conexao, TransactionOptions opcoes);
    ~TransacaoAvulsa();
    TransacaoAvulsa(const TransacaoAvulsa&) = delete;
    TransacaoAvulsa& operator=(const TransacaoAvulsa&) = delete;

    // Runs one statement without parameters or results, in one round trip.
    void executa(const std::string& sql);

private:
    Connection& conexao_;
    fb::Ref<Firebird::ITransaction> transacao_;
};

} // namespace db
