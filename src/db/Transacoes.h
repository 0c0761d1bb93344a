#pragma once

#include "db/Connection.h"

namespace db {

// The console's transaction routines over its main connection; every caller passes id 1.
// Code that must undo its work on failure uses db::TransactionScope over these.
//
// IniciaTransacao joins a transaction already open, otherwise starts one (read committed). ConfirmaTransacao and DesfazTransacao do nothing when no
// transaction is open. Errors of the server pass through.
void IniciaTransacao(Connection& connection, int transactionId);
void ConfirmaTransacao(Connection& connection, int transactionId);
void DesfazTransacao(Connection& connection, int transactionId);

} // namespace db
