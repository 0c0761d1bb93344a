#pragma once

#include "cleanup/ClientesLimpeza.h"
#include "db/Connection.h"

namespace cleanup {

inline constexpr std::string_view PrefixoErroGravacao = "Erro ao gravar cliente. Motivo : ";

// Cleans the nine text columns of every CLIENTE row, writing only the rows where a cleaned
// value differs from the stored one (so the change log and every branch see only real changes),
// and never turning a NULL into a text. Each such row is read again under a lock, written and
// committed on its own, so a run that stops keeps the rows done before and leaves the others as
// they were; cleaning is idempotent, so running again carries on where it stopped and a run over
// cleaned rows writes nothing. A row another transaction holds is waited for
// the connection's lock timeout at most: then the run stops with db::TabelaEmUso naming CLIENTE,
// rather than hang on a customer someone has open. Call it with no transaction open on the connection.
//
// Any failure ends the run as ErroLimpeza "Erro ao gravar cliente. Motivo : <cause>"; the rows
// before it stay written, the rest untouched.
ResultadoLimpeza ExecutaLimpeza(db::Connection& conexao, const ProgressoLimpeza& progresso = {});

} // namespace cleanup
