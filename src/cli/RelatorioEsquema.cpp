/*
 * Writes the schema report in three sections: each integration table with its columns, every
 * non-system trigger, and each integration procedure. Tables and procedures come from the
 * SituacaoIntegracao passed in, while columns and triggers are read live, one query each. A table
 * that the situation lists but the database lacks therefore shows no columns.
 */
#include "cli/RelatorioEsquema.h"

#include "base/Texto.h"
#include "db/Query.h"

#include <fmt/format.h>

namespace cli {
namespace {

// RDB$FIELDS.RDB$FIELD_TYPE as the DDL names it.
std::string tipo(std::int64_t codigo, std::int64_t tamanho, std::int64_t escala) {
    // Integer types with a negative scale are fixed-point: code 8 with scale -2 prints
    // NUMERIC(9,2). CHAR and VARCHAR print their stored length, and any other code prints its raw
    // number, so no column is dropped.
    switch (codigo) {
    case 7:
        return escala < 0 ? fmt::format("NUMERIC(4,{})", -escala) : "SMALLINT";
    case 8:
        return escala < 0 ? fmt::format("NUMERIC(9,{})", -escala) : "INTEGER";
    case 16:
        return escala < 0 ? fmt::format("NUMERIC(18,{})", -escala) : "BIGINT";
    case 10:
        return "FLOAT";
    case 27:
        return escala < 0 ? fmt::format("NUMERIC(15,{})", -escala) : "DOUBLE PRECISION";
    case 12:
        return "DATE";
    case 13:
        return "TIME";
    case 35:
        return "TIMESTAMP";
    case 14:
        return fmt::format("CHAR({})", tamanho);
    case 37:
        return fmt::format("VARCHAR({})", tamanho);
    case 261:
        return "BLOB";
    default:
        return fmt::format("tipo {}", codigo);
    }
}

void colunas(db::Connection& c, const std::string& tabela, std::ostream& out) {
    db::Query q(c);
    q.setSql("SELECT RF.RDB$FIELD_NAME, RF.RDB$FIELD_SOURCE, F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, "
             "F.RDB$FIELD_SCALE, RF.RDB$NULL_FLAG FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
             "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :TABELA "
             "ORDER BY RF.RDB$FIELD_POSITION");
    // The name is compared exactly as given, so it must match the stored name.
    q.param("TABELA") = tabela;
    for (q.open(); !q.eof(); q.next()) {
        const std::string dominio = base::apara(q.field(1).asString());
        std::string linha = fmt::format(
            "    {:<31} {:<20} {:<16}{}", base::apara(q.field(0).asString()),
            dominio.starts_with("RDB$") ? "" : dominio,
            tipo(q.field(2).asInt(), q.field(3).asInt(), q.field(4).isNull() ? 0 : q.field(4).asInt()),
            !q.field(5).isNull() && q.field(5).asInt() == 1 ? " NOT NULL" : "");
        // When the last fields are empty, the padding leaves trailing spaces; they are trimmed
        // here.
        out << linha.erase(linha.find_last_not_of(' ') + 1) << '\n';
    }
}

} // namespace

void relatorioEsquema(db::Connection& c, const integracao::SituacaoIntegracao& s, std::ostream& out) {
    out << fmt::format("Servidor {} (ODS {}), banco {}\n\n", s.servidor, s.ods, s.banco);
    out << "Tabelas da integração:\n";
    for (const auto& tabela : s.tabelas) {
        out << fmt::format(
            "  {}{}\n", tabela.nome,
            tabela.ok ? "" : "  " + (tabela.detalhe.empty() ? std::string("FALTA") : tabela.detalhe));
        colunas(c, tabela.nome, out);
    }

    out << "\nTriggers (tabela, nome, situação):\n";
    db::Query q(c);
    q.setSql("SELECT RDB$RELATION_NAME, RDB$TRIGGER_NAME, RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$RELATION_NAME, RDB$TRIGGER_NAME");
    for (q.open(); !q.eof(); q.next())
        out << fmt::format("  {:<31} {:<31} {}\n", base::apara(q.field(0).asString()),
                           base::apara(q.field(1).asString()),
                           !q.field(2).isNull() && q.field(2).asInt() == 1 ? "INATIVA" : "ativa");

    out << "\nProcedures da integração:\n";
    for (const auto& procedure : s.procedures)
        out << fmt::format("  {:<31} {}\n", procedure.nome, procedure.ok ? "existe" : "FALTA");
}

} // namespace cli
