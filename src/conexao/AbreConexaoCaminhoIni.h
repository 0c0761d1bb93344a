#pragma once

#include "conexao/ParametrosConexao.h"
#include "db/Connection.h"

namespace conexao {

// Points the given connection at the database of the run's caminho.ini (beside the executable
// unless the command line named another, whose substitutes apply too; section
// DATABASEESTOQUE: location in plain text, user and password coded) and opens it; the error-report
// e-mail opens its own connection so. The connection is closed first, unless the file names no
// location. Any failure is thrown as ErroConexao "Não foi possível abrir o banco de dados " +
// location + " Erro Encontrado: " + the reason, the server's text untranslated.
void AbreConexaoCaminhoIni(db::Connection& conexao, const OrigemCaminhoIni& origem = {});

} // namespace conexao
