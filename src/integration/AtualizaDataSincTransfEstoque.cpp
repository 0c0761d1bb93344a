#include "integration/AtualizaDataSincTransfEstoque.h"

#include "db/Query.h"
#include "db/Transacoes.h"
#include "schema/DesfazSemFalha.h"
#include "schema/Erro.h"

#include <optional>
#include <string>

namespace integracao {

void AtualizaDataSincTransfEstoque(const schema::TRotinasComunsConfiguracao& rotinas,
                                   db::Connection& cnQuorvan) {
    rotinas.AtivaDesativaTriggers(cnQuorvan, false, "TRANSFESTOQUE");
    std::optional<std::string> falha;
    try {
        db::IniciaTransacao(cnQuorvan, 1);
        db::Query query(cnQuorvan);
        query.setSql("Update TransfEstoque Set DataSinc = 'NOW' Where DataSinc Is Null");
        query.execute();
        db::ConfirmaTransacao(cnQuorvan, 1);
    } catch (const std::exception& e) {
        schema::desfazSemFalha(cnQuorvan);
        falha = e.what();
    }
    rotinas.AtivaDesativaTriggers(cnQuorvan, true, "TRANSFESTOQUE");
    if (falha)
        throw schema::Erro("Erro ao atualizar datasinc na tabela transfestoque. Motivo : " + *falha);
}

} // namespace integracao
