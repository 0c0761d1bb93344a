#include "integration/GaranteNucleoCaptura.h"

#include "integration/CriaCamposFlagIntegracao.h"
#include "integration/CriaProcedureGravaMvIntegGeral.h"
#include "integration/CriaTabelaMvIntegGeral.h"
#include "integration/CriaTabelaMvIntegTemp.h"

namespace integracao {

void GaranteNucleoCaptura(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                          db::Query& query, Captura captura) {
    CriaTabelaMvIntegGeral(rotinas, conexao, query, captura);
    CriaTabelaMvIntegTemp(rotinas, conexao, query);
    CriaCamposFlagIntegracao(rotinas, conexao, query);
    // Parameter parsing off is all the window's second connection adds; the main one serves.
    CriaProcedureGravaMvIntegGeral(conexao);
}

} // namespace integracao
