#include "integration/AtualizaDataSincTransfEstoque.h"

#include "base/ComContexto.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "schema/Erro.h"
#include "schema/Pendencias.h"

#include <exception>

namespace integracao {

void AtualizaDataSincTransfEstoque(const schema::TRotinasComunsConfiguracao& rotinas,
                                   db::Connection& cnQuorvan) {
    rotinas.AtivaDesativaTriggers(cnQuorvan, false, "TRANSFESTOQUE");
    std::exception_ptr falha;
    try {
        base::comContexto<schema::Erro>("Erro ao atualizar datasinc na tabela transfestoque. Motivo : ", [&] {
            db::TransactionScope transacao(cnQuorvan);
            db::Query query(cnQuorvan);
            query.setSql("Update TransfEstoque Set DataSinc = 'NOW' Where DataSinc Is Null");
            query.execute();
            // The promise made when the column was added is kept in the same commit.
            if (schema::ExisteTabelaPendencias(cnQuorvan))
                schema::ConcluiPendencia(cnQuorvan, schema::pendencia::dataSinc, "TRANSFESTOQUE");
            transacao.commit();
        });
    } catch (const std::exception&) {
        falha = std::current_exception();
    }
    rotinas.AtivaDesativaTriggers(cnQuorvan, true, "TRANSFESTOQUE");
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace integracao
