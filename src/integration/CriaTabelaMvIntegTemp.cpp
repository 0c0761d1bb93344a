/*
 * Checks the catalogue first, so the CREATE runs only once; an existing MVINTEGTEMP is left as
 * found, whatever its columns.
 */
#include "integration/CriaTabelaMvIntegTemp.h"

namespace integracao {

void CriaTabelaMvIntegTemp(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                           db::Query& query) {
    if (!rotinas.fbExisteObjeto(conexao, "", "MVINTEGTEMP", schema::tipo::tabela))
        rotinas.ExecutaComando(
            conexao, query,
            "CREATE GLOBAL TEMPORARY TABLE MVINTEGTEMP ( ORDEM INTEIRO NOT NULL ) ON COMMIT DELETE ROWS;");
}

} // namespace integracao
