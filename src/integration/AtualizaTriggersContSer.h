#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// Rewrites the ERP's serial-number triggers MVGERAL_BI_CONTSER, MVGERAL_BU_CONTSER and
// MVGERAL_BD_CONTSER, in this order, where they exist (ordinary triggers of MVGERAL), so
// that stock movements written by the integration (INTEGOFFLINE = "S") skip the check
// PChecaQuantidadeSeries. A missing trigger is not created. Each text (lines separated by
// CR) goes through ExecutaComando on the caller's query and commits on its own; a failure
// raises its schema::Erro.
void AtualizaTriggersContSer(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan,
                             db::Query& query);

} // namespace integracao
