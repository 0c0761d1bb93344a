#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// The history of deliveries REGISTROSINTEGRADOS: ensures its four columns and its primary
// key; on the run that creates the table, copies the current delivery rows of INTEGMAQUINA
// into it; then (re)writes its two triggers (lines separated by CR): mvinteggeral_ad0
// deletes the history of a deleted change item, integmaquina_ai0 adds a history row,
// stamped with the server's time, for every new delivery row.
//
// Each step commits on its own. A failure rolls back what is open and raises schema::Erro
// "Erro ao criar tabela RegistrosIntegrados. Motivo.: " + the reason. When the table this
// run created cannot be completed or filled, it is dropped again, so that the next run creates and fills it
// anew rather than taking the empty table for one already filled.
void CriaTabelaRegistrosIntegrados(const schema::TRotinasComunsConfiguracao& rotinas,
                                   db::Connection& cnQuorvan, db::Query& query);

} // namespace integracao
