/*
 * Builds the SQL of the exported-items search and reads deliveries. sqlItens filters MvIntegGeral
 * by an EXISTS on IntegMaquina, sqlMaquinas lists one item's rows through the POrdem parameter,
 * and buscaEntregas runs that query and turns each row into an Entrega.
 */
#include "exportlog/ConsultaItens.h"

#include "base/Texto.h"
#include "db/Query.h"

#include <fmt/format.h>

namespace exportlog {
namespace {

// Date and time as dd/mm/yyyy hh:nn:ss, with the fraction dropped.
std::string hora(const db::Timestamp& t) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.day, t.month, t.year, t.hour, t.minute,
                       t.second);
}

} // namespace

std::string sqlItens(base::Data inicio, base::Data fim, Filtro filtro) {
    // The end bound gets " 23:59:59.9999" appended, so a period ending 10/05/2024 includes a
    // delivery made at 15:30 that day.
    std::string sql = "Select * From MvIntegGeral   Where Exists   (Select * From IntegMaquina   "
                      "Where IntegMaquina.Ordem = MvIntegGeral.Ordem And   IntegMaquina.DataAtual BetWeen " +
                      db::quote(base::formataData(inicio, '.')) + " And " +
                      db::quote(base::formataData(fim, '.') + " 23:59:59.9999");
    // The state condition goes inside the EXISTS before it closes, so it narrows which delivery
    // row must fall in the period rather than testing the item's own columns.
    switch (filtro) {
    case Filtro::Todos:
        sql += ")";
        break;
    case Filtro::NaoExportados:
        sql += " And IntegMaquina.Atualizou = \"N\")";
        break;
    case Filtro::Exportados:
        sql += " And IntegMaquina.Atualizou = \"S\")";
        break;
    }
    return sql + " Order By Ordem";
}

std::string sqlMaquinas(Filtro filtro, bool comData) {
    std::string sql = comData
                          ? "Select Maquina, Atualizou, DataAtual From IntegMaquina Where Ordem = :POrdem "
                          : "Select Maquina, Atualizou From IntegMaquina Where Ordem = :POrdem ";
    if (filtro == Filtro::NaoExportados)
        sql += "And Atualizou = " + db::quote("N");
    else if (filtro == Filtro::Exportados)
        sql += "And Atualizou = " + db::quote("S");
    return sql + " Order by Maquina";
}

std::string chaves(const db::Query& query) {
    std::string texto;
    // Stops at the first missing or empty key: CHAVE0 "12", CHAVE1 "A" and CHAVE2 "" give "12#A#".
    for (int i = 0; i <= 9; ++i) {
        const db::Field* campo = query.findField(fmt::format("CHAVE{}", i));
        if (!campo)
            break;
        const std::string valor = campo->asString();
        if (valor.empty())
            break;
        texto += valor + "#";
    }
    return texto;
}

std::vector<Entrega> buscaEntregas(db::Connection& conexao, std::string_view ordem, Filtro filtro,
                                   bool comData) {
    db::Query query(conexao);
    query.setSql(sqlMaquinas(filtro, comData));
    query.param("POrdem") = std::string(ordem);
    std::vector<Entrega> entregas;
    for (query.open(); !query.eof(); query.next()) {
        Entrega entrega{base::apara(query.field("MAQUINA").asString()),
                        base::apara(query.field("ATUALIZOU").asString()),
                        {}};
        // Without comData, or when the date is NULL, dataAtual stays empty.
        if (comData && !query.field("DATAATUAL").isNull())
            entrega.dataAtual = hora(query.field("DATAATUAL").asTimestamp());
        entregas.push_back(std::move(entrega));
    }
    return entregas;
}

} // namespace exportlog
