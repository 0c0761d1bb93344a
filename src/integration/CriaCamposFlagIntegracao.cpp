/*
 * Walks tabelasFlagIntegracao in order with one toolkit call per table, passing empty NOT NULL and
 * default arguments.
 */
#include "integration/CriaCamposFlagIntegracao.h"

namespace integracao {

void CriaCamposFlagIntegracao(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                              db::Query& query) {
    for (const char* tabela : tabelasFlagIntegracao)
        rotinas.fbAtualizaEstruturaCampo(conexao, query, tabela, "FLAGINTEGRACAO", "VARCHAR1", "", "");
}

} // namespace integracao
