#include "integration/AtualizaDataSincTransfEstoque.h"

#include "db/Query.h"
#include "schema/Pendencias.h"

namespace integracao {

void AtualizaDataSincTransfEstoque(const schema::TRotinasComunsConfiguracao& rotinas,
                                   db::Connection& cnQuorvan) {
    // The ERP's update triggers are off for this statement only; its insert triggers stay on,
    // so transfers the ERP records meanwhile get their trigger's work.
    rotinas.AtualizaSemCaptura(
        cnQuorvan, "TRANSFESTOQUE", "A", "Erro ao atualizar datasinc na tabela transfestoque. Motivo : ", [&] {
            db::Query query(cnQuorvan);
            query.setSql("Update TransfEstoque Set DataSinc = 'NOW' Where DataSinc Is Null");
            query.execute();
            // The promise made when the column was added is kept in the same commit.
            if (schema::ExisteTabelaPendencias(cnQuorvan))
                schema::ConcluiPendencia(cnQuorvan, schema::pendencia::dataSinc, "TRANSFESTOQUE");
        });
}

} // namespace integracao
