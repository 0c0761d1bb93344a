#pragma once

#include "db/Connection.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <string>

namespace integracao {

// The columns that keys, indices and statements of the integration use in three tables it
// does not create: MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0 to CHAVE9), INTEGMAQUINA
// (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) and IGFMAQUINA (MAQUINA). Answers which of them
// the database lacks, table by table, as "MVINTEGGERAL (CHAVE8, CHAVE9)" or
// "IGFMAQUINA (tabela inexistente: MAQUINA)" joined by "; "; empty when all are there.
// MVINTEGGERAL missing altogether is no lack: the opening upgrade creates it whole, with
// these columns, once this check has passed.
std::string CamposPresumidosAusentes(const schema::TRotinasComunsConfiguracao& rotinas,
                                     db::Connection& conexao);

} // namespace integracao
