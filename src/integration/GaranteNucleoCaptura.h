#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "integration/CriaTabelaMvIntegGeral.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// Makes the database ready to carry change-capture triggers, as the configuration's OK
// does before it installs them: the change-log core (CriaTabelaMvIntegGeral,
// CriaTabelaMvIntegTemp), the FLAGINTEGRACAO columns and PGRAVA_MVINTEGGERAL. Capture is
// left switched on (PARATLM.INTEGGERAL = 0), or with Captura::Mantem as it was found. Every step commits on
// its own, so call it with no work pending on the connection; safe to repeat. Failures raise schema::Erro.
void GaranteNucleoCaptura(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                          db::Query& query, Captura captura = Captura::Reativa);

} // namespace integracao
