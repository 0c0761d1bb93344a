/*
 * Runs statements in its own transaction, rolled back in the destructor; executa converts the text
 * with fb::toWire and sends it with the connection's dialect and no messages.
 */
#include "db/TransacaoAvulsa.h"

#include "db/Error.h"
#include "db/FirebirdApi.h"

namespace db {

TransacaoAvulsa::TransacaoAvulsa(Connection& conexao, TransactionOptions opcoes)
    : conexao_(conexao), transacao_(conexao.beginTransaction(opcoes)) {}

TransacaoAvulsa::~TransacaoAvulsa() {
    fb::Status st;
    try {
        // A rollback here discards everything executa ran in this transaction.
        fb::closeWith(transacao_, [&](auto* t) { t->rollback(&st); });
    } catch (const Firebird::FbException&) {
        // The attachment is gone, and the transaction with it.
    }
}

void TransacaoAvulsa::executa(const std::string& sql) {
    fb::Status st;
    const std::string wire = fb::toWire(sql);
    try {
        conexao_.attachment()->execute(&st, transacao_.get(), static_cast<unsigned>(wire.size()),
                                       wire.c_str(), static_cast<unsigned>(conexao_.dialect()), nullptr,
                                       nullptr, nullptr, nullptr);
    } catch (const Firebird::FbException& e) {
        // Firebird's exception is passed to fb::raise rather than propagated as it is.
        fb::raise(e);
    }
}

} // namespace db
