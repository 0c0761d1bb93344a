/*
 * Builds and runs the purge of synced items and counts what it would remove. One list of
 * conditions feeds both the delete of MvIntegGeral and the counts, and each mention of the day
 * there is its own parameter, bound by bindData to the same midnight. The purge deletes the items
 * first and then every IntegMaquina row left without an item, all in one transaction that commits
 * only after both statements.
 */
#include "exportlog/ExclusaoItens.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/TransactionScope.h"

#include <array>
#include <string_view>

namespace exportlog {
namespace {

// The conditions of DelMvIntegGeral, after its first line.
constexpr std::array<std::string_view, 16> CondicoesItem{
    "Where Exists ( select integmaquina.ordem",
    "      From IntegMaquina Where MvIntegGeral.ordem = IntegMaquina.ordem",
    "       And IntegMaquina.dataatual <= :PData1)",
    "And",
    "      Not Exists (Select * From IntegMaquina",
    "      Where IntegMaquina.Ordem = MvIntegGeral.Ordem And",
    "           IntegMaquina.Atualizou = 'N')",
    "And (",
    "   ( Select count(*) From IntegMaquina",
    "      Where IntegMaquina.Atualizou = 'S'",
    "     And IntegMaquina.Ordem = MvIntegGeral.Ordem",
    "     And IntegMaquina.dataatual <= :PData2 )",
    "=",
    "  ( Select Count(*) From IntegMaquina",
    "   Where IntegMaquina.Ordem = MvIntegGeral.Ordem",
    "     And integmaquina.dataatual <= :PData3 ) )",
};

constexpr std::string_view SemItem = "Where Not Exists ( Select Ordem";

void adicionaCondicoes(db::Query& query) {
    for (auto linha : CondicoesItem)
        query.addLine(linha);
}

// Timestamp::date leaves the time at 00:00:00, so a row dated later on the chosen day does not
// count as dated up to it.
void bindData(db::Query& query, base::Data ate) {
    const auto dia = db::Timestamp::date(ate);
    query.param("PData1") = dia;
    query.param("PData2") = dia;
    query.param("PData3") = dia;
}

} // namespace

void PreparaDelMvIntegGeral(db::Query& query) {
    query.clearSql();
    query.addLine("Delete From MvIntegGeral");
    adicionaCondicoes(query);
    query.addLine("");
}

void PreparaDelIntegECF(db::Query& query) {
    query.clearSql();
    query.addLine("Delete From IntegMaquina");
    query.addLine(SemItem);
    query.addLine("From MvIntegGeral Where MvIntegGeral.Ordem = IntegMaquina.Ordem )");
}

ContagemExclusao ExcluiItensSincronizados(db::Connection& conexao, base::Data ate, int esperaBloqueio) {
    // The transaction is opened here, with a lock wait of esperaBloqueio seconds, before the scope
    // exists, so the scope joins it. A transaction already open is used as it is.
    if (!conexao.inTransaction())
        conexao.startTransaction({.wait = true, .lockTimeout = esperaBloqueio});
    // Any exception from here on leaves the scope uncommitted, and its destructor then rolls back.
    db::TransactionScope transacao(conexao);
    db::Query delMvIntegGeral(conexao);
    db::Query delIntegEcf(conexao);
    PreparaDelMvIntegGeral(delMvIntegGeral);
    PreparaDelIntegECF(delIntegEcf);
    bindData(delMvIntegGeral, ate);
    ContagemExclusao contagem;
    // A replication process or another console holding a row ends the wait after the lock
    // timeout, with the table named and nothing deleted.
    contagem.itens = db::emUso("MVINTEGGERAL", [&] { return delMvIntegGeral.execute(); });
    // This must run second: the deliveries of the items just deleted are orphans by now, so this
    // statement removes them.
    contagem.entregas = db::emUso("INTEGMAQUINA", [&] { return delIntegEcf.execute(); });
    // A commit the server refuses is reported under MVINTEGGERAL, like the first delete.
    db::emUso("MVINTEGGERAL", [&] { transacao.commit(); });
    return contagem;
}

ContagemExclusao ContaItensSincronizados(db::Connection& conexao, base::Data ate) {
    db::Query itens(conexao);
    itens.addLine("Select Count(*) From MvIntegGeral");
    adicionaCondicoes(itens);
    bindData(itens, ate);
    itens.open();
    ContagemExclusao contagem;
    contagem.itens = itens.field(0).asInt();
    itens.close();

    // The rows of the items that would go, and those whose item is gone already.
    db::Query entregas(conexao);
    // Counts the rows already orphaned plus the rows of items the conditions select, the two
    // groups DelIntegECF removes once DelMvIntegGeral has run.
    entregas.addLine("Select Count(*) From IntegMaquina Entrega Where Not Exists ( Select Ordem");
    entregas.addLine("From MvIntegGeral Where MvIntegGeral.Ordem = Entrega.Ordem )");
    entregas.addLine("Or Exists ( Select Ordem From MvIntegGeral");
    entregas.addLine("Where MvIntegGeral.Ordem = Entrega.Ordem And");
    entregas.addLine("(");
    for (std::size_t i = 0; i < CondicoesItem.size(); ++i)
        entregas.addLine(i == 0 ? CondicoesItem[i].substr(6) : CondicoesItem[i]); // without its "Where"
    entregas.addLine("))");
    bindData(entregas, ate);
    entregas.open();
    contagem.entregas = entregas.field(0).asInt();
    return contagem;
}

} // namespace exportlog
