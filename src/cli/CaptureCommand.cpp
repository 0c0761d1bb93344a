/*
 * Implements the capture subcommands: listing the tables whose integration triggers exist, adding
 * or dropping those triggers table by table, and flipping the capture switch in PARATLM. Add and
 * remove both go through runCapture. It prepares the primary-key and trigger queries once and
 * makes sure the capture core exists. Then, for each upper-cased name, it asks refusal for a
 * reason to skip before replacing the triggers. A refused or failing table is reported on err and
 * counted, but the loop goes on with the rest, and any failure makes the exit code 1. The listing
 * reads the Firebird system tables directly.
 */
#include "cli/CaptureCommand.h"

#include "base/Texto.h"
#include "base/Utf8.h"
#include "db/Query.h"
#include "integration/ConsultasTriggersIntegracao.h"
#include "integration/GaranteNucleoCaptura.h"
#include "integration/InterruptorCaptura.h"
#include "integration/LarguraChaveCaptura.h"
#include "integration/TriggersIntegracao.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

namespace cli {
namespace {

constexpr std::size_t kMaxKeyFields = 10; // the change log holds CHAVE0 to CHAVE9
constexpr std::size_t kMaxNameLength = 31; // Firebird 3's identifiers

// Why a table cannot carry capture triggers, or nothing when it can.
std::optional<std::string> refusal(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& c,
                                   const std::string& table) {
    // Checked here: the engine would answer a longer name with a raw truncation error.
    if (base::contaCaracteres(table) > kMaxNameLength)
        return fmt::format("Nome de tabela longo demais: {} caracteres; o limite é {}.",
                           base::contaCaracteres(table), kMaxNameLength);
    // The order of the checks decides which message a table gets: length first, then existence,
    // then the integration's own tables, and the key checks last.
    if (!rotinas.fbExisteObjeto(c, "", table, schema::tipo::tabela))
        return fmt::format("Tabela {} não existe no banco de dados.", table);
    if (!integracao::TabelaPermiteIntegracao(table))
        return fmt::format(
            "Tabela {} não pode receber triggers de integração: é uma tabela da própria integração.", table);
    // Each row the key query returns is counted as one key field: a table whose key has three
    // columns ends with fields = 3.
    db::Query key(c);
    integracao::PreparaConsultaChavePrimaria(key);
    key.param("TABELA") = table;
    std::size_t fields = 0;
    for (key.open(); !key.eof(); key.next())
        ++fields;
    if (fields == 0)
        return fmt::format("Tabela {} não tem chave primária: suas alterações não podem ser registradas.",
                           table);
    // With 11 key fields the table is refused; with 10 it passes, since the change log has ten key
    // slots.
    if (fields > kMaxKeyFields)
        return fmt::format("Tabela {} tem {} campos na chave primária; o registro de alterações comporta no "
                           "máximo {}.",
                           table, fields, kMaxKeyFields);
    // The width check runs last and refuses the table only when it names at least one key field
    // that is too wide.
    if (auto wide = integracao::CamposChaveExcedentes(c, table); !wide.empty())
        return integracao::DescreveChaveExcedente(table, wide);
    return std::nullopt;
}

int runCapture(db::Connection& c, const std::vector<std::string>& tables, bool add, std::ostream& out,
               std::ostream& err) {
    // The three queries are built once and reused for every table in the loop.
    schema::TRotinasComunsConfiguracao rotinas(c);
    db::Query query(c);
    db::Query consultaChave(c);
    db::Query consultaTriggers(c);
    integracao::PreparaConsultaChavePrimaria(consultaChave);
    integracao::PreparaConsultaTriggersIntegracao(consultaTriggers);
    // Runs before any name is checked, so the core is ensured even when every table given is then
    // refused.
    integracao::GaranteNucleoCaptura(rotinas, c, query);

    int failures = 0;
    for (const auto& name : tables) {
        // Unquoted Firebird identifiers are stored upper-case, so "cliente" and "CLIENTE" both
        // reach the same catalog name.
        const std::string table = base::maiusculas(name);
        if (auto why = refusal(rotinas, c, table)) {
            err << *why << '\n';
            ++failures;
            continue;
        }
        try {
            // Re-created in the commit that drops them: no ERP change escapes capture meanwhile.
            const auto feito = integracao::SubstituiTriggersIntegracao(rotinas, c, query, consultaChave,
                                                                       consultaTriggers, table, add);
            // Tells whether triggers existed before the call; it picks "recriadas" over "criadas"
            // and the message of a removal.
            const bool dropped = feito.excluidas;
            // A removal ends here: a table that had no triggers is reported but is not a failure.
            if (!add) {
                out << fmt::format("{}: {}\n", table, dropped ? "triggers removidas" : "não tinha triggers");
                continue;
            }
            // Any outcome other than Criadas counts as a failure, even though no exception was
            // raised.
            if (feito.criacao == integracao::ResultadoTriggers::Criadas) {
                out << fmt::format("{}: triggers {}_INC, {}_ALT e {}_EXC {}\n", table, table, table, table,
                                   dropped ? "recriadas" : "criadas");
            } else {
                err << fmt::format("{}: as triggers não foram criadas.\n", table);
                ++failures;
            }
        } catch (const std::exception& e) {
            err << fmt::format("{}: {}\n", table, e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int runCaptureList(db::Connection& c, std::ostream& out) {
    db::Query q(c);
    // TRIM is needed because RDB$RELATION_NAME is a padded CHAR column. The subquery counts how
    // many of NAME_INC, NAME_ALT and NAME_EXC exist on each user table; system tables and views
    // are excluded.
    q.setSql(
        "SELECT R.RDB$RELATION_NAME AS TABELA, "
        "(SELECT COUNT(*) FROM RDB$TRIGGERS T WHERE T.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND "
        "T.RDB$TRIGGER_NAME IN (TRIM(R.RDB$RELATION_NAME) || '_INC', TRIM(R.RDB$RELATION_NAME) || '_ALT', "
        "TRIM(R.RDB$RELATION_NAME) || '_EXC')) AS QTD "
        "FROM RDB$RELATIONS R WHERE R.RDB$SYSTEM_FLAG = 0 AND R.RDB$VIEW_BLR IS NULL "
        "ORDER BY R.RDB$RELATION_NAME");
    int count = 0;
    for (q.open(); !q.eof(); q.next()) {
        auto n = q.field("QTD").asInt();
        // Tables with none of the three are left out, and one with two of them prints "
        // (incompleta: 2 de 3)".
        if (n == 0)
            continue;
        ++count;
        out << base::apara(q.field("TABELA").asString())
            << (n == 3 ? "" : fmt::format(" (incompleta: {} de 3)", n)) << '\n';
    }
    // An empty listing still exits 0, with a message instead of names.
    if (count == 0)
        out << "Nenhuma tabela com triggers de integração.\n";
    return 0;
}

int runCaptureAdd(db::Connection& c, const std::vector<std::string>& tables, std::ostream& out,
                  std::ostream& err) {
    return runCapture(c, tables, true, out, err);
}

int runCaptureRemove(db::Connection& c, const std::vector<std::string>& tables, std::ostream& out,
                     std::ostream& err) {
    return runCapture(c, tables, false, out, err);
}

int runCaptureSwitch(db::Connection& c, bool resume, std::ostream& out, std::ostream& err) {
    schema::TRotinasComunsConfiguracao rotinas(c);
    // A count of zero means PARATLM had no row to change. A resume sets INTEGGERAL to 0 and a
    // suspend sets it to 1.
    if (integracao::DefineCaptura(rotinas, c, resume) == 0) {
        err << "A tabela PARATLM não tem registro: o registro de alterações não pode ser "
            << (resume ? "retomado" : "suspenso") << ".\n";
        return 1;
    }
    out << (resume ? "Registro de alterações retomado (PARATLM.INTEGGERAL = 0).\n"
                   : "Registro de alterações suspenso (PARATLM.INTEGGERAL = 1).\n");
    return 0;
}

} // namespace cli
