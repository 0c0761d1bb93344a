#pragma once

#include "db/Connection.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// Stamps the stock transfers that were there before TRANSFESTOQUE.DATASINC existed as
// synchronised: DATASINC = now where it is NULL. The caller runs it once, after the
// opening upgrade that added the column. The table's triggers are switched off around the
// update (AtivaDesativaTriggers) and on again also when the update failed. The promise of
// the fill recorded when the column was added (schema/Pendencias.h) is erased in the
// update's commit, so a fill that failed or never ran is left to the next upgrade.
//
// Failures of the trigger switch raise the toolkit's error unchanged; a failing update is
// rolled back and raises schema::Erro
// "Erro ao atualizar datasinc na tabela transfestoque. Motivo : " + the server's message.
void AtualizaDataSincTransfEstoque(const schema::TRotinasComunsConfiguracao& rotinas,
                                   db::Connection& cnQuorvan);

} // namespace integracao
