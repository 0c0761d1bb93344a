#pragma once

#include "db/Connection.h"

namespace db {

// The console's transaction routines over its main connection. One process-wide record
// of the last id started; every caller passes id 1.
//
// IniciaTransacao joins a transaction already open under the same id, otherwise starts
// one (read committed). ConfirmaTransacao and DesfazTransacao do nothing when no
// transaction is open. Errors of the server pass through.
void IniciaTransacao(Connection& connection, int transactionId);
void ConfirmaTransacao(Connection& connection, int transactionId);
void DesfazTransacao(Connection& connection, int transactionId);

} // namespace db
