#include "schema/TRotinasComunsConfiguracao.h"

#include "db/Transacoes.h"
#include "schema/DesfazSemFalha.h"
#include "schema/Erro.h"
#include "schema/PreparaConsulta.h"

namespace schema {

TRotinasComunsConfiguracao::TRotinasComunsConfiguracao(db::Connection& cnQuorvan) : cnQuorvan_(cnQuorvan) {}

TRotinasComunsConfiguracao::TRotinasComunsConfiguracao(db::Connection& cnQuorvan, ServerVariant variante)
    : cnQuorvan_(cnQuorvan), variante_(variante) {}

ServerVariant TRotinasComunsConfiguracao::variante(db::Connection& conexao) const {
    return variante_ ? *variante_ : serverVariantFor(conexao.engineMajorVersion());
}

void TRotinasComunsConfiguracao::ExecutaComando(db::Connection& conexao, db::Query& query,
                                                const std::string& comando) const {
    db::IniciaTransacao(conexao, 1);
    try {
        preparaConsulta(conexao, query);
        query.setSql(comando);
        query.execute();
        db::ConfirmaTransacao(conexao, 1);
    } catch (const std::exception& e) {
        desfazSemFalha(conexao);
        throw Erro("Erro ao executar comando " + comando + " : Motivo.: " + e.what());
    }
}

void TRotinasComunsConfiguracao::ExecutaScript(db::Connection& conexao, const std::string& script) const {
    db::IniciaTransacao(conexao, 1);
    try {
        // A script is a trigger or procedure source: its ":name" are variables, not parameters.
        db::Query query(conexao);
        query.setParamCheck(false);
        query.setSql(script);
        query.execute();
        db::ConfirmaTransacao(conexao, 1);
    } catch (const std::exception& e) {
        desfazSemFalha(conexao);
        throw Erro("Erro ao executar script:" + script + "; " + e.what());
    }
}

} // namespace schema
