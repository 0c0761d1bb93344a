#pragma once

#include "db/Connection.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// Stamps the stock transfers that were there before TRANSFESTOQUE.DATASINC existed as
// synchronised: DATASINC = now where it is NULL. The caller runs it once, after the
// opening upgrade that added the column. It runs as the toolkit's data updates run
// (AtualizaSemCaptura): the ERP's update triggers of the table off around this one statement
// and on again also when it failed, its insert triggers and every other connection's capture
// untouched. The promise of the fill recorded when the column was added
// (schema/Pendencias.h) is erased in the update's commit, so a fill that failed, met a held
// row or never ran is left to the next upgrade.
//
// Failures of the trigger switch raise the toolkit's error unchanged; a failing update is
// rolled back and raises schema::Erro
// "Erro ao atualizar datasinc na tabela transfestoque. Motivo : " + the server's message (or,
// for a held row, the text of db::TabelaEmUso).
void AtualizaDataSincTransfEstoque(const schema::TRotinasComunsConfiguracao& rotinas,
                                   db::Connection& cnQuorvan);

} // namespace integracao
