#pragma once

#include "db/ObjetoConexao.h"

#include <string>

namespace schema {

// The two simple probes that also run over a database reached through an alias; any
// object TQueryBdeDbExpress accepts will do. Names are compared in upper case.
bool ExisteTabela(db::ObjetoConexao* conexao, const std::string& tabela);
bool ExisteCampo(db::ObjetoConexao* conexao, const std::string& tabela, const std::string& campo);

} // namespace schema
