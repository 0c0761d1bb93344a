/*
 * Finishes promises recorded by earlier runs: switching triggers back on, restoring
 * PARATLM.INTEGGERAL, and the one-time DATASINC fill. Each piece reads its own pendencies and
 * erases each one inside the same transaction as its work, so a piece that fails leaves its record
 * for the next run.
 */
#include "integration/ConcluiPendencias.h"

#include "base/ComContexto.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "integration/AtualizaDataSincTransfEstoque.h"
#include "schema/Erro.h"
#include "schema/Pendencias.h"

namespace integracao {
namespace {

using schema::pendencia::dataSinc;
using schema::pendencia::integGeral;
using schema::pendencia::trigger;

// All pending triggers are switched on and erased in one transaction: any failure restores every
// one of them, with their records kept.
void religaTriggers(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao) {
    const auto pendentes = schema::LePendencias(conexao, trigger);
    if (pendentes.empty())
        return;
    base::comContexto<schema::Erro>("Erro ao reativar triggers desativadas pelo console. Motivo : ", [&] {
        db::TransactionScope transacao(conexao);
        db::Query comando(conexao);
        comando.setParamCheck(false);
        for (const auto& p : pendentes) {
            if (rotinas.fbExisteObjeto(conexao, p.objeto, p.valor.value_or(""), schema::tipo::trigger)) {
                comando.setSql(" Alter Trigger " + p.objeto + " Active ");
                comando.execute();
            }
            // The pendency is erased even when the trigger no longer exists, so a dropped trigger
            // is not looked for again.
            schema::ConcluiPendencia(conexao, trigger, p.objeto);
        }
        transacao.commit();
    });
}

void restabeleceCaptura(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao) {
    const auto pendentes = schema::LePendencias(conexao, integGeral);
    // Without the column the promise waits for the run that adds it.
    if (pendentes.empty() || !rotinas.fbExisteObjeto(conexao, "INTEGGERAL", "PARATLM", schema::tipo::campo))
        return;
    base::comContexto<schema::Erro>("Erro ao restabelecer PARATLM.INTEGGERAL. Motivo : ", [&] {
        db::TransactionScope transacao(conexao);
        db::Query comando(conexao);
        comando.setSql("UPDATE PARATLM SET INTEGGERAL = :VALOR");
        // Only the first pending value is used. A missing value restores NULL, and text that is
        // not a number makes std::stol throw inside the context, so nothing is written.
        const auto& valor = pendentes.front().valor;
        comando.param("VALOR") =
            valor ? db::Value(static_cast<std::int64_t>(std::stol(*valor))) : db::Value{};
        comando.execute();
        schema::ConcluiPendencia(conexao, integGeral, "PARATLM");
        transacao.commit();
    });
}

} // namespace

void RetomaTriggersECaptura(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao) {
    religaTriggers(rotinas, conexao);
    restabeleceCaptura(rotinas, conexao);
}

std::vector<std::string> ConcluiPendencias(const schema::TRotinasComunsConfiguracao& rotinas,
                                           db::Connection& conexao) {
    std::vector<std::string> falhas;
    // A failure is turned into its message and the next piece still runs; only std::exception is
    // caught.
    auto tenta = [&](auto&& trabalho) {
        try {
            trabalho();
        } catch (const std::exception& e) {
            falhas.emplace_back(e.what());
        }
    };
    tenta([&] { religaTriggers(rotinas, conexao); });
    tenta([&] { restabeleceCaptura(rotinas, conexao); });
    // The fill runs only while its promise is recorded, so once it succeeds it is not attempted
    // again.
    if (!schema::LePendencias(conexao, dataSinc).empty())
        tenta([&] { AtualizaDataSincTransfEstoque(rotinas, conexao); });
    return falhas;
}

} // namespace integracao
