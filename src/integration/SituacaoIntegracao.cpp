/*
 * Reads what of the integration a database holds and fills a SituacaoIntegracao.
 * LeSituacaoIntegracao checks fixed lists of tables, generators and procedures, the capture switch
 * and the change-log size. It also checks every table carrying triggers named after it, ERP
 * triggers left inactive under a recorded pending step, and deliveries waiting per machine. For
 * each captured table, the expected trigger texts are rebuilt from its current primary key and
 * compared with the stored source. problemas counts the items that are not in order.
 */
#include "integration/SituacaoIntegracao.h"

#include "db/Query.h"
#include "integration/ConsultasTriggersIntegracao.h"
#include "integration/LarguraChaveCaptura.h"
#include "integration/MontaTriggersIntegracao.h"
#include "integration/TabelasIntegracao.h"
#include "schema/Pendencias.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "schema/TextoSql.h"

#include <fmt/format.h>

namespace integracao {
namespace {

// System-table names come padded with blanks, and a stored trigger source may end with other line
// breaks than the built text, so both sides are trimmed before comparing.
std::string semFimDeLinha(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

// Each name is only checked for existence; a missing one counts in problemas.
const char* const generators[] = {"G_ORDEMINTEG", "G_IDSINC", "G_INTEGERRO", "G_TRANSFEST", "G_NUMORD",
                                  "GEN_FILAINTEGOFFLINE_ID", "GEN_FILAINTEGOFFLINE_CAMPOS_ID"};
const char* const procedures[] = {"PGRAVA_MVINTEGGERAL", "PATUALIZANUMORD"};

const Tabela* const tabelasIntegracao[] = {
    &tabelas::paraWeb,           &tabelas::mvIntegGeral,          &tabelas::integMaquina,
    &tabelas::igfMaquina,        &tabelas::integReceb,            &tabelas::integErro,
    &tabelas::mvIntegTransfEst,  &tabelas::mvIntegTransf_Est,     &tabelas::precoOperadoraOffline,
    &tabelas::filaIntegOffline,  &tabelas::filaIntegOfflineCampos, &tabelas::registrosIntegrados};

// existe false means no trigger of that name. ativa holds when RDB$TRIGGER_INACTIVE is 0.
struct EstadoTrigger {
    bool existe = false;
    bool ativa = false;
    std::string fonte;
};

EstadoTrigger estadoTrigger(db::Connection& c, const std::string& nome) {
    db::Query q(c);
    q.setSql("SELECT RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NOME");
    q.param("NOME") = nome;
    q.open();
    if (q.eof())
        return {};
    return {true, q.field(0).asInt() == 0, q.field(1).asString()};
}

// What the server keeps of a CREATE TRIGGER statement: the text from its "AS" on.
std::string corpoGuardado(const std::string& comando) {
    // Cuts just after the CR that precedes the AS line, so the result starts at "AS". For example,
    // "CREATE TRIGGER X_INC FOR X\rACTIVE AFTER INSERT POSITION 0\rAS\rBEGIN..." gives
    // "AS\rBEGIN...". Without that line, the whole statement is compared.
    auto at = comando.find("\rAS\r");
    return at == std::string::npos ? comando : comando.substr(at + 1);
}

std::vector<std::string> tabelasComCaptura(db::Connection& c) {
    db::Query q(c);
    // A trigger counts only when its name is its own table's name plus _INC, _ALT or _EXC. TRIM
    // strips the blank padding of RDB$RELATION_NAME. A table with just one of the three is still
    // listed, and the missing ones are reported.
    q.setSql("SELECT DISTINCT T.RDB$RELATION_NAME FROM RDB$TRIGGERS T WHERE T.RDB$TRIGGER_NAME IN "
             "(TRIM(T.RDB$RELATION_NAME) || '_INC', TRIM(T.RDB$RELATION_NAME) || '_ALT', "
             "TRIM(T.RDB$RELATION_NAME) || '_EXC') ORDER BY 1");
    std::vector<std::string> nomes;
    for (q.open(); !q.eof(); q.next())
        nomes.push_back(semFimDeLinha(q.field(0).asString()));
    return nomes;
}

// A captured table is in order when its three triggers exist, are active and still match
// its primary key.
ItemSituacao situacaoCaptura(db::Connection& c, const schema::TRotinasComunsConfiguracao& rotinas,
                             db::Query& consultaChave, const std::string& tabela) {
    ItemSituacao item{tabela, true, {}};
    schema::ChavePrimaria chave;
    try {
        rotinas.LeChavePrimaria(consultaChave, tabela, chave);
    } catch (const std::exception& e) {
        // A failed key read is treated like a table without a key, and the exception's message
        // becomes the detail.
        chave = {};
        item.detalhe = e.what();
    }
    if (chave.front().empty()) {
        item.ok = false;
        if (item.detalhe.empty())
            item.detalhe = "a tabela não tem mais chave primária";
        return item;
    }
    const auto esperadas = MontaTriggersIntegracao(tabela, chave);
    const std::pair<std::string, const std::string*> tres[] = {{tabela + "_INC", &esperadas.inclusao},
                                                               {tabela + "_ALT", &esperadas.alteracao},
                                                               {tabela + "_EXC", &esperadas.exclusao}};
    // Each trigger reports at most one fault, checked in this order: missing, inactive, then
    // source differing from what the current key produces.
    for (const auto& [nome, texto] : tres) {
        const auto estado = estadoTrigger(c, nome);
        if (!estado.existe)
            item.detalhe += " " + nome + " ausente;";
        else if (!estado.ativa)
            item.detalhe += " " + nome + " inativa;";
        else if (semFimDeLinha(estado.fonte) != semFimDeLinha(corpoGuardado(*texto)))
            item.detalhe += " " + nome + " desatualizada (chave primária mudou);";
    }
    // Such a table makes the ERP's own writes fail while its triggers are there.
    for (const auto& larga : CamposChaveExcedentes(c, tabela))
        item.detalhe += fmt::format(" chave {} comporta {} caracteres, CHAVE{} guarda {};", larga.campo,
                                    larga.largura, larga.posicao, larga.vaga);
    // Any piece, a trigger fault or a key too wide, makes the item fail. Each piece starts with a
    // space, and only the first is dropped: " T_INC ausente;" becomes "T_INC ausente;".
    item.ok = item.detalhe.empty();
    if (!item.detalhe.empty())
        item.detalhe.erase(0, 1);
    return item;
}

} // namespace

int SituacaoIntegracao::problemas() const {
    int n = 0;
    auto conta = [&](const std::vector<ItemSituacao>& itens) {
        for (const auto& i : itens)
            n += i.ok ? 0 : 1;
    };
    conta(tabelas);
    conta(generators);
    conta(procedures);
    conta(tabelasCapturadas);
    conta(triggersInativas);
    // The switch fails only when its column is missing. A suspended capture is reported in detalhe
    // but stays ok.
    n += integGeral.ok ? 0 : 1;
    return n;
}

SituacaoIntegracao LeSituacaoIntegracao(db::Connection& c) {
    schema::TRotinasComunsConfiguracao rotinas(c);
    SituacaoIntegracao s;
    s.servidor = c.engineVersion();
    s.ods = c.odsVersion();
    s.banco = c.params().database;

    for (const auto* t : tabelasIntegracao) {
        const std::string nome(t->nome);
        s.tabelas.push_back({nome, rotinas.fbExisteObjeto(c, "", nome, schema::tipo::tabela), {}});
    }
    for (const char* g : generators)
        s.generators.push_back({g, rotinas.fbExisteObjeto(c, g, "", schema::tipo::generator), {}});
    for (const char* p : procedures)
        s.procedures.push_back(
            {p, db::asInt(c.scalar(fmt::format("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '{}'",
                                               p))) > 0,
             {}});

    if (rotinas.fbExisteObjeto(c, "INTEGGERAL", "PARATLM", schema::tipo::campo)) {
        // Capture counts as suspended as soon as any row is non-zero. NULL counts as 0, and a
        // PARATLM without rows reads as active.
        const bool suspenso =
            db::asInt(c.scalar("SELECT COUNT(*) FROM PARATLM WHERE COALESCE(INTEGGERAL, 0) <> 0")) > 0;
        s.integGeral.detalhe = suspenso ? "SUSPENSO (INTEGGERAL diferente de 0)" : "ativo";
    } else {
        s.integGeral.ok = false;
    }
    // Without the table, itensMvIntegGeral stays empty rather than 0.
    if (rotinas.fbExisteObjeto(c, "", "MVINTEGGERAL", schema::tipo::tabela))
        s.itensMvIntegGeral = db::asInt(c.scalar("SELECT COUNT(*) FROM MVINTEGGERAL"));

    db::Query consultaChave(c);
    // The key query is prepared once and reused for every captured table.
    PreparaConsultaChavePrimaria(consultaChave);
    for (const auto& tabela : tabelasComCaptura(c))
        s.tabelasCapturadas.push_back(situacaoCaptura(c, rotinas, consultaChave, tabela));

    // Lists only pending trigger records whose trigger still exists and is inactive. Records of
    // triggers already reactivated or dropped are ignored.
    for (const auto& p : schema::LePendencias(c, schema::pendencia::trigger)) {
        const auto estado = estadoTrigger(c, p.objeto);
        if (estado.existe && !estado.ativa)
            s.triggersInativas.push_back(
                {p.objeto, false, fmt::format("tabela {}; 'integweb upgrade' a reativa", p.valor.value_or(""))});
    }

    if (rotinas.fbExisteObjeto(c, "", "INTEGMAQUINA", schema::tipo::tabela)) {
        db::Query q(c);
        // A NULL ATUALIZOU counts as not delivered.
        q.setSql("SELECT MAQUINA, COUNT(*) AS QTD, MIN(DATAATUAL) AS MAIS_ANTIGA FROM INTEGMAQUINA "
                 "WHERE COALESCE(ATUALIZOU, 'N') <> 'S' GROUP BY MAQUINA ORDER BY MAQUINA");
        // Emplaced before the loop, so a table with nothing pending yields an empty list, distinct
        // from having no table at all.
        s.pendencias.emplace();
        for (q.open(); !q.eof(); q.next())
            s.pendencias->push_back({semFimDeLinha(q.field("MAQUINA").asString()), q.field("QTD").asInt(),
                                     q.field("MAIS_ANTIGA").asString()});
    }
    return s;
}

} // namespace integracao
