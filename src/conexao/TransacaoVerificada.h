#pragma once

#include "db/Connection.h"

namespace conexao {

// Transaction control for code that must own its transaction from start to end (the error-report
// e-mail): unlike IniciaTransacao and friends, these refuse to join a transaction already open or
// to pass over a missing one, throwing ErroConexao "Detectada falha no controle de transação: …".
// Errors of the server pass through as db::Error.

// Starts a transaction (read committed, waiting on locks); fails when one is already open.
void IniciaTransacaoVerificada(db::Connection& conexao);
// Commits; fails when no transaction is open.
void ConfirmaTransacaoVerificada(db::Connection& conexao);
// Rolls back; fails when no transaction is open.
void DesfazTransacaoVerificada(db::Connection& conexao);

} // namespace conexao
