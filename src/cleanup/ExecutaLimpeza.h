#pragma once

#include "cleanup/ClientesLimpeza.h"
#include "db/Connection.h"

namespace cleanup {

inline constexpr std::string_view PrefixoErroGravacao = "Erro ao gravar cliente. Motivo : ";

// Rewrites the nine text columns of every CLIENTE row with their cleaned texts through one
// prepared update, every row written whether it changes or not. Each row is committed on its own
// as it is written, so a run that stops keeps the rows done before. A row that another
// transaction holds is not waited for: the run stops there, rather than hang on a customer
// someone has open. Call it with no transaction open on the connection.
//
// Any failure ends the run as ErroLimpeza "Erro ao gravar cliente. Motivo : <cause>"; the rows
// before it stay written, the rest untouched.
ResultadoLimpeza ExecutaLimpeza(db::Connection& conexao, const ProgressoLimpeza& progresso = {});

} // namespace cleanup
