/*
 * Creates and sets the PARATLM.INTEGGERAL capture switch. GaranteInterruptorCaptura adds the
 * switch once, recording a pending step so that an interrupted run is finished later.
 * DefineCaptura forces one value into every row and closes that pending step.
 */
#include "integration/InterruptorCaptura.h"

#include "db/TransactionScope.h"
#include "schema/Pendencias.h"

namespace integracao {

void GaranteInterruptorCaptura(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                               db::Query& query) {
    if (rotinas.fbExisteObjeto(conexao, "INTEGGERAL", "PARATLM", schema::tipo::campo))
        return;
    schema::RegistraPendencia(conexao, schema::pendencia::integGeral, "PARATLM", "0");
    rotinas.ExecutaComando(conexao, query, "ALTER TABLE PARATLM ADD INTEGGERAL INTEIRO");
    // The UPDATE and the closing of the pending record commit together, so the record goes away
    // only once the rows hold 0. The ALTER ran before this scope was opened.
    db::TransactionScope transacao(conexao);
    conexao.execute("UPDATE PARATLM SET INTEGGERAL = 0");
    schema::ConcluiPendencia(conexao, schema::pendencia::integGeral, "PARATLM");
    transacao.commit();
}

std::int64_t DefineCaptura(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                           bool ativa) {
    db::Query query(conexao);
    // Unlike GaranteInterruptorCaptura, no pending record is written here, because the value is
    // set in this same call right after.
    if (!rotinas.fbExisteObjeto(conexao, "INTEGGERAL", "PARATLM", schema::tipo::campo))
        rotinas.ExecutaComando(conexao, query, "ALTER TABLE PARATLM ADD INTEGGERAL INTEIRO");
    db::TransactionScope transacao(conexao);
    const auto linhas =
        conexao.execute(ativa ? "UPDATE PARATLM SET INTEGGERAL = 0" : "UPDATE PARATLM SET INTEGGERAL = 1");
    // An explicit choice replaces whatever an interrupted run meant to put back.
    if (schema::ExisteTabelaPendencias(conexao))
        schema::ConcluiPendencia(conexao, schema::pendencia::integGeral, "PARATLM");
    transacao.commit();
    return linhas;
}

} // namespace integracao
