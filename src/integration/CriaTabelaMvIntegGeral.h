#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// The change-log core, completed at every OK of the configuration: TABINTE.TABELA on
// VARCHAR30, the capture switch PARATLM.INTEGGERAL (added when missing, then set to 0 in
// every row, which re-enables capture), the generator G_ORDEMINTEG and the table
// MVINTEGGERAL with its primary key when they are missing. Every statement goes through
// ExecutaComando and commits on its own; a failing one raises its schema::Erro and stops.
// Captura::Mantem (the command line's upgrade) sets 0 only where the switch is new and
// leaves an existing one as it was found.
enum class Captura { Reativa, Mantem };
void CriaTabelaMvIntegGeral(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                            db::Query& query, Captura captura = Captura::Reativa);

// Only the last part: MVINTEGGERAL with its key, when the table is missing. The opening
// upgrade runs it first, so that its own column steps never create the change log
// without the columns the capture writes.
void CriaMvIntegGeralSeAusente(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                               db::Query& query);

} // namespace integracao
