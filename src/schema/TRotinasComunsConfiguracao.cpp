/*
 * Holds the toolkit's constructors, the variant choice and the two statement runners. The variant
 * is either fixed at construction or read from the engine of the connection at each call. Each
 * runner opens a TransactionScope, then runs one statement inside comContexto, which raises an
 * Erro whose text starts with the statement. The commit is the last step inside that call.
 */
#include "schema/TRotinasComunsConfiguracao.h"

#include "base/ComContexto.h"
#include "db/TransactionScope.h"
#include "schema/Erro.h"
#include "schema/PreparaConsulta.h"

namespace schema {

TRotinasComunsConfiguracao::TRotinasComunsConfiguracao(db::Connection& cnQuorvan) : cnQuorvan_(cnQuorvan) {}

TRotinasComunsConfiguracao::TRotinasComunsConfiguracao(db::Connection& cnQuorvan, ServerVariant variante)
    : cnQuorvan_(cnQuorvan), variante_(variante) {}

ServerVariant TRotinasComunsConfiguracao::variante(db::Connection& conexao) const {
    // Without a forced variant, the engine is asked on every call, so two connections to different
    // engines each get their own variant.
    return variante_ ? *variante_ : serverVariantFor(conexao.engineMajorVersion());
}

void TRotinasComunsConfiguracao::ExecutaComando(db::Connection& conexao, db::Query& query,
                                                const std::string& comando) const {
    db::TransactionScope tx(conexao);
    base::comContexto<Erro>("Erro ao executar comando " + comando + " : Motivo.: ", [&] {
        preparaConsulta(conexao, query);
        query.setSql(comando);
        query.execute();
        // Reached only when execute returned without throwing.
        tx.commit();
    });
}

void TRotinasComunsConfiguracao::ExecutaScript(db::Connection& conexao, const std::string& script) const {
    db::TransactionScope tx(conexao);
    base::comContexto<Erro>("Erro ao executar script:" + script + "; ", [&] {
        // A script is a trigger or procedure source: its ":name" are variables, not parameters.
        db::Query query(conexao);
        query.setParamCheck(false);
        query.setSql(script);
        query.execute();
        tx.commit();
    });
}

} // namespace schema
