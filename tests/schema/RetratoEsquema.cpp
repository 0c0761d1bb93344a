/*
 * Builds a comparable picture of the user schema by reading the system tables in a fixed order.
 * Each row becomes one line: the label, then its columns joined by "|", with NULL written as
 * <null> and values trimmed. Every query sorts, so two pictures of the same schema are equal.
 * Table record formats and current generator values are included too.
 */
#include "RetratoEsquema.h"

#include "db/Query.h"
#include "schema/TextoSql.h"

namespace schematest {
namespace {

void acrescenta(db::Connection& conexao, const std::string& rotulo, const std::string& sql,
                std::vector<std::string>& linhas) {
    db::Query q(conexao);
    q.setParamCheck(false);
    q.setSql(sql);
    for (q.open(); !q.eof(); q.next()) {
        std::string linha = rotulo;
        for (int i = 0; i < q.fieldCount(); ++i)
            linha +=
                "|" + (q.field(i).isNull() ? std::string("<null>") : schema::apara(q.field(i).asString()));
        linhas.push_back(linha);
    }
}

} // namespace

std::vector<std::string> retratoEsquema(db::Connection& conexao) {
    std::vector<std::string> linhas;
    acrescenta(conexao, "tabela",
               "SELECT RDB$RELATION_NAME, RDB$FORMAT FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
               linhas);
    acrescenta(
        conexao, "campo",
        "SELECT RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$FIELD_SOURCE, RDB$NULL_FLAG, RDB$FIELD_POSITION, "
        "RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2",
        linhas);
    // The LEFT JOIN keeps indices that have no segments, and ordering by name then position lists
    // each index's columns in key order.
    acrescenta(conexao, "indice",
               "SELECT I.RDB$INDEX_NAME, I.RDB$INDEX_ID, I.RDB$RELATION_NAME, I.RDB$UNIQUE_FLAG, "
               "I.RDB$INDEX_INACTIVE, S.RDB$FIELD_POSITION, S.RDB$FIELD_NAME FROM RDB$INDICES I "
               "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
               "WHERE I.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 6",
               linhas);
    acrescenta(conexao, "constraint",
               "SELECT RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME, RDB$INDEX_NAME "
               "FROM RDB$RELATION_CONSTRAINTS ORDER BY 1",
               linhas);
    acrescenta(
        conexao, "trigger",
        "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
        "RDB$TRIGGER_INACTIVE, RDB$FLAGS, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 "
        "ORDER BY 1",
        linhas);
    // These are gathered separately so that each line can have the generator's current value
    // appended.
    std::vector<std::string> generators;
    acrescenta(conexao, "generator",
               "SELECT RDB$GENERATOR_NAME, RDB$GENERATOR_ID FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 "
               "ORDER BY 1",
               generators);
    for (auto& linha : generators) {
        // The label "generator" is 9 characters plus the bar, so the name starts at 10:
        // "generator|G_T|..." gives G_T.
        auto nome = linha.substr(10, linha.find('|', 10) - 10);
        // GEN_ID with a step of 0 reads the value without changing it.
        linha += "|" + db::asString(conexao.scalar("SELECT GEN_ID(" + nome + ", 0) FROM RDB$DATABASE"));
        linhas.push_back(linha);
    }
    return linhas;
}

} // namespace schematest
