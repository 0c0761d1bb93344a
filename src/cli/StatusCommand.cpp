#include "cli/StatusCommand.h"

#include "db/Query.h"
#include "integration/ConsultasTriggersIntegracao.h"
#include "integration/LarguraChaveCaptura.h"
#include "integration/MontaTriggersIntegracao.h"
#include "integration/TabelasIntegracao.h"
#include "schema/Pendencias.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <fmt/format.h>

namespace cli {
namespace {

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

const char* const generators[] = {"G_ORDEMINTEG",
                                  "G_IDSINC",
                                  "G_INTEGERRO",
                                  "G_TRANSFEST",
                                  "G_NUMORD",
                                  "GEN_FILAINTEGOFFLINE_ID",
                                  "GEN_FILAINTEGOFFLINE_CAMPOS_ID"};
const char* const procedures[] = {"PGRAVA_MVINTEGGERAL", "PATUALIZANUMORD"};

const integracao::Tabela* const integrationTables[] = {&integracao::tabelas::paraWeb,
                                                       &integracao::tabelas::mvIntegGeral,
                                                       &integracao::tabelas::integMaquina,
                                                       &integracao::tabelas::igfMaquina,
                                                       &integracao::tabelas::integReceb,
                                                       &integracao::tabelas::integErro,
                                                       &integracao::tabelas::mvIntegTransfEst,
                                                       &integracao::tabelas::mvIntegTransf_Est,
                                                       &integracao::tabelas::precoOperadoraOffline,
                                                       &integracao::tabelas::filaIntegOffline,
                                                       &integracao::tabelas::filaIntegOfflineCampos,
                                                       &integracao::tabelas::registrosIntegrados};

struct TriggerState {
    bool exists = false;
    bool active = false;
    std::string source;
};

TriggerState trigger(db::Connection& c, const std::string& name) {
    db::Query q(c);
    q.setSql(
        "SELECT RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NOME");
    q.param("NOME") = name;
    q.open();
    if (q.eof())
        return {};
    return {true, q.field(0).asInt() == 0, q.field(1).asString()};
}

// What the server keeps of a CREATE TRIGGER statement: the text from its "AS" on.
std::string storedBody(const std::string& statement) {
    auto at = statement.find("\rAS\r");
    return at == std::string::npos ? statement : statement.substr(at + 1);
}

} // namespace

int runStatus(db::Connection& c, std::ostream& out) {
    schema::TRotinasComunsConfiguracao rotinas(c);
    int problems = 0;
    auto line = [&](const std::string& what, bool ok, const std::string& detail = {}) {
        if (!ok)
            ++problems;
        out << fmt::format("  {:<34} {}{}\n", what, ok ? "ok" : "FALTA", detail.empty() ? "" : "  " + detail);
    };

    out << fmt::format("Servidor {} (ODS {}), banco {}\n", c.engineVersion(), c.odsVersion(),
                       c.params().database);

    out << "Tabelas da integração:\n";
    for (const auto* t : integrationTables)
        line(std::string(t->nome), rotinas.fbExisteObjeto(c, "", std::string(t->nome), schema::tipo::tabela));
    out << "Generators:\n";
    for (const char* g : generators)
        line(g, rotinas.fbExisteObjeto(c, g, "", schema::tipo::generator));
    out << "Procedures:\n";
    for (const char* p : procedures)
        line(p, db::asInt(c.scalar(fmt::format(
                    "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '{}'", p))) > 0);

    out << "Registro de alterações:\n";
    if (rotinas.fbExisteObjeto(c, "INTEGGERAL", "PARATLM", schema::tipo::campo)) {
        auto suspended =
            db::asInt(c.scalar("SELECT COUNT(*) FROM PARATLM WHERE COALESCE(INTEGGERAL, 0) <> 0"));
        line("PARATLM.INTEGGERAL", true, suspended ? "SUSPENSO (INTEGGERAL diferente de 0)" : "ativo");
    } else {
        line("PARATLM.INTEGGERAL", false);
    }
    if (rotinas.fbExisteObjeto(c, "", "MVINTEGGERAL", schema::tipo::tabela))
        out << fmt::format("  {:<34} {}\n", "itens em MVINTEGGERAL",
                           db::asInt(c.scalar("SELECT COUNT(*) FROM MVINTEGGERAL")));

    out << "Tabelas com triggers de integração:\n";
    db::Query captured(c);
    captured.setSql("SELECT DISTINCT T.RDB$RELATION_NAME FROM RDB$TRIGGERS T WHERE T.RDB$TRIGGER_NAME IN "
                    "(TRIM(T.RDB$RELATION_NAME) || '_INC', TRIM(T.RDB$RELATION_NAME) || '_ALT', "
                    "TRIM(T.RDB$RELATION_NAME) || '_EXC') ORDER BY 1");
    std::vector<std::string> tables;
    for (captured.open(); !captured.eof(); captured.next())
        tables.push_back(trimRight(captured.field(0).asString()));
    captured.close();
    if (tables.empty())
        out << "  nenhuma\n";

    db::Query keyQuery(c);
    integracao::PreparaConsultaChavePrimaria(keyQuery);
    for (const auto& table : tables) {
        schema::ChavePrimaria key;
        std::string detail;
        bool ok = true;
        try {
            rotinas.LeChavePrimaria(keyQuery, table, key);
        } catch (const std::exception& e) {
            key = {};
            detail = e.what();
        }
        if (key.front().empty()) {
            ok = false;
            if (detail.empty())
                detail = "a tabela não tem mais chave primária";
        } else {
            auto expected = integracao::MontaTriggersIntegracao(table, key);
            const std::pair<std::string, const std::string*> three[] = {{table + "_INC", &expected.inclusao},
                                                                        {table + "_ALT", &expected.alteracao},
                                                                        {table + "_EXC", &expected.exclusao}};
            for (const auto& [name, text] : three) {
                auto state = trigger(c, name);
                if (!state.exists)
                    detail += " " + name + " ausente;";
                else if (!state.active)
                    detail += " " + name + " inativa;";
                else if (trimRight(state.source) != trimRight(storedBody(*text)))
                    detail += " " + name + " desatualizada (chave primária mudou);";
            }
            // Such a table makes the ERP's own writes fail while its triggers are there.
            for (const auto& wide : integracao::CamposChaveExcedentes(c, table))
                detail += fmt::format(" chave {} comporta {} caracteres, CHAVE{} guarda {};", wide.campo,
                                      wide.largura, wide.posicao, wide.vaga);
            ok = detail.empty();
        }
        if (!ok)
            ++problems;
        out << fmt::format("  {:<34} {}{}\n", table, ok ? "ok" : "PROBLEMA",
                           detail.empty() ? "" : " " + detail);
    }

    // Left off by a run that died between switching them off and on: the ERP works
    // without them (defaults, numbering, checks of its own) until the next upgrade.
    out << "Triggers do ERP desativadas pelo console:\n";
    int inactive = 0;
    for (const auto& p : schema::LePendencias(c, schema::pendencia::trigger)) {
        auto state = trigger(c, p.objeto);
        if (!state.exists || state.active)
            continue;
        ++inactive;
        ++problems;
        out << fmt::format("  {:<34} INATIVA  tabela {}; 'integweb upgrade' a reativa\n", p.objeto,
                           p.valor.value_or(""));
    }
    if (inactive == 0)
        out << "  nenhuma\n";

    if (rotinas.fbExisteObjeto(c, "", "INTEGMAQUINA", schema::tipo::tabela)) {
        out << "Entregas pendentes por máquina:\n";
        db::Query pending(c);
        pending.setSql("SELECT MAQUINA, COUNT(*) AS QTD, MIN(DATAATUAL) AS MAIS_ANTIGA FROM INTEGMAQUINA "
                       "WHERE COALESCE(ATUALIZOU, 'N') <> 'S' GROUP BY MAQUINA ORDER BY MAQUINA");
        int machines = 0;
        for (pending.open(); !pending.eof(); pending.next(), ++machines)
            out << fmt::format("  {:<34} {} pendente(s), desde {}\n",
                               trimRight(pending.field("MAQUINA").asString()), pending.field("QTD").asInt(),
                               pending.field("MAIS_ANTIGA").asString());
        if (machines == 0)
            out << "  nenhuma\n";
    }

    out << (problems == 0 ? "Tudo em ordem.\n" : fmt::format("{} problema(s) encontrado(s).\n", problems));
    return problems == 0 ? 0 : 1;
}

} // namespace cli
