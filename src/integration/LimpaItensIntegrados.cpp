#include "integration/LimpaItensIntegrados.h"

#include "base/ComContexto.h"
#include "db/Query.h"
#include "db/Transacoes.h"
#include "db/TransactionScope.h"
#include "schema/DesfazSemFalha.h"
#include "schema/Erro.h"

namespace integracao {
namespace {

// Deleting an item fires mvinteggeral_ad0, which takes its delivery history along.
constexpr const char* excluiItens =
    "Delete FROM MVINTEGGERAl WHERE MVINTEGGERAL.ORDEM in (Select DISTINCT ORDEM from INTEGMAQUINA WHERE "
    "ATUALIZOU = \"S\" AND ORDEM NOT IN (Select ORDEM from INTEGMAQUINA WHERE ATUALIZOU <> \"S\"))";
constexpr const char* excluiEntregas = "Delete FROM INTEGMAQUINA WHERE ATUALIZOU = \"S\"";

// Both deletions reach only delivered rows. Without one they delete nothing, yet the first
// walks the whole change log to find that out: at a million pending items, many seconds on
// every opening.
constexpr const char* haEntregas = "SELECT FIRST 1 1 FROM INTEGMAQUINA WHERE ATUALIZOU = \"S\"";

} // namespace

std::int64_t LimpaItensIntegrados(db::Connection& cnQuorvan) {
    std::int64_t excluidas = 0;
    base::comContexto<schema::Erro>("Erro ao limpar tabelas MVINTEGGERAL E INTEGMAQUINA. Motivo : ", [&] {
        db::TransactionScope tx(cnQuorvan);
        db::Query query(cnQuorvan);
        query.setSql(haEntregas);
        query.open();
        if (query.eof())
            return;
        query.setSql(excluiItens);
        const auto itens = query.execute();
        query.setSql(excluiEntregas);
        const auto entregas = query.execute();
        tx.commit();
        excluidas = itens + entregas;
    });
    return excluidas;
}

} // namespace integracao
