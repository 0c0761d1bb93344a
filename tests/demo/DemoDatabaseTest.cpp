/*
 * Checks the demo database the tests run against: its schema, the awkward shapes it carries and
 * the rows it is seeded with. The helpers read the Firebird system tables through db::Query and
 * turn the first column of each row into a list of trimmed strings, so each test compares names of
 * domains, tables, fields, keys, triggers and procedures as plain text. A fixture gives each test
 * its own Demo database and connection; the last test creates a database file directly to check
 * that an existing file is refused.
 */
#include "demo/DemoDatabase.h"
#include "base/CriptografiaUtil.h"
#include "db/Error.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <set>

using testsupport::TestDatabase;

namespace {

// Collects the first column of every row, in result order, cutting trailing blanks because the
// system tables keep names in padded CHAR columns; no rows give an empty vector.
std::vector<std::string> column(db::Connection& c, const std::string& sql) {
    std::vector<std::string> out;
    db::Query q(c);
    q.setSql(sql);
    for (q.open(); !q.eof(); q.next()) {
        auto s = q.field(0).asString();
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        out.push_back(s);
    }
    return out;
}

// Field names of a table in position order; the name is matched as stored, so it must be written
// in upper case, and an unknown table gives an empty list, which the tests read as the table being
// absent.
std::vector<std::string> fieldsOf(db::Connection& c, const std::string& table) {
    return column(c, "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + table +
                         "' ORDER BY RDB$FIELD_POSITION");
}

// Fields of the table's primary key in key order, found through the index behind its PRIMARY KEY
// constraint; empty when the table has no key.
std::vector<std::string> keyOf(db::Connection& c, const std::string& table) {
    return column(c, "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS RC "
                     "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                     "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME = '" +
                         table + "' ORDER BY S.RDB$FIELD_POSITION");
}

// Runs a query that returns one number, such as COUNT(*), and narrows it to int.
int count(db::Connection& c, const std::string& sql) {
    return static_cast<int>(db::asInt(c.scalar(sql)));
}

// Members initialise in declaration order, so tdb exists before connect is called on it.
class DemoDatabaseTest : public ::testing::Test {
protected:
    TestDatabase tdb{TestDatabase::Kind::Demo};
    std::unique_ptr<db::Connection> c = tdb.connect();
};

TEST_F(DemoDatabaseTest, HasTheErpDomainsAndTables) {
    // User domains only: the system flag and the RDB$ prefix leave out the server's own.
    auto domains = column(*c, "SELECT RDB$FIELD_NAME FROM RDB$FIELDS WHERE RDB$SYSTEM_FLAG = 0 "
                              "AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'");
    std::set<std::string> have(domains.begin(), domains.end());
    for (const char* d :
         {"INTEIRO",   "DATA",      "NUMERICO",   "BLOB50",     "GRADE",      "CHAR2",      "CHAR4",
          "CHAR5",     "CHAR6",     "CHAR8",      "CHAR10",     "CHAR20",     "CHAR40",     "VARCHAR1",
          "VARCHAR2",  "VARCHAR4",  "VARCHAR5",   "VARCHAR6",   "VARCHAR8",   "VARCHAR30",  "VARCHAR32",
          "VARCHAR40", "VARCHAR50", "VARCHAR100", "VARCHAR250", "VARCHAR500", "VARCHAR1600"})
        EXPECT_TRUE(have.count(d)) << d;

    // Relations with no view definition are base tables; the demo must hold at least 150 of them.
    EXPECT_GE(
        count(*c, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"),
        150);
    // A table counts as present when it has at least one field.
    for (const char* t :
         {"FILIAIS", "CIDADES",       "ESTADOS",        "EMPRESA", "CADUSUA", "ACESSOS",      "ACESSOMODULO",
          "PARACAD", "PARADIV",       "PARATLM",        "PARACXA", "SALDOST", "PERICXA",      "CLIENTE",
          "MVGERAL", "TRANSFESTOQUE", "TRANSF_ESTOQUE", "PEDIDOC", "PEDIDOI", "PEDIDOCCOMPL", "PEDIDOICOMPL",
          "OCITENS", "TABINTE",       "DOCUREC",        "MOVIREC", "DOCUPAG", "MOVIPAG",      "MOVIBAN"})
        EXPECT_FALSE(fieldsOf(*c, t).empty()) << t;
}

TEST_F(DemoDatabaseTest, PresumedIntegrationTablesHoldExactlyTheirColumns) {
    std::vector<std::string> mv = {"ORDEM", "ACAO", "TABELA"};
    // CHAVE0 to CHAVE9 follow ORDEM, ACAO and TABELA, thirteen columns in that exact order.
    for (int i = 0; i <= 9; ++i)
        mv.push_back("CHAVE" + std::to_string(i));
    EXPECT_EQ(fieldsOf(*c, "MVINTEGGERAL"), mv);
    EXPECT_EQ(keyOf(*c, "MVINTEGGERAL"), std::vector<std::string>{"ORDEM"});
    // The key constraint must also carry exactly this name.
    EXPECT_EQ(column(*c, "SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                         "'MVINTEGGERAL' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
              std::vector<std::string>{"PK_MVINTEGGERAL"});
    EXPECT_EQ(fieldsOf(*c, "INTEGMAQUINA"),
              (std::vector<std::string>{"ORDEM", "MAQUINA", "ATUALIZOU", "DATAATUAL"}));
    EXPECT_EQ(fieldsOf(*c, "IGFMAQUINA"), std::vector<std::string>{"MAQUINA"});
}

// None of these objects may exist in the demo: not these tables, these columns, the generator, the
// procedure, nor any trigger ending in _INC, _ALT or _EXC.
TEST_F(DemoDatabaseTest, LeavesEveryIntegrationObjectToTheConsole) {
    for (const char* t : {"PARAWEB", "INTEGERRO", "MVINTEGTEMP", "REGISTROSINTEGRADOS",
                          "FUNCIONALIDADEOFFLINE", "FUNCIONALIDADETABELAOFFLINE"})
        EXPECT_TRUE(fieldsOf(*c, t).empty()) << t;
    EXPECT_EQ(count(*c, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'FLAGINTEGRACAO'"),
              0);
    EXPECT_EQ(count(*c, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARATLM' "
                        "AND RDB$FIELD_NAME = 'INTEGGERAL'"),
              0);
    EXPECT_EQ(count(*c, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TRANSFESTOQUE' "
                        "AND RDB$FIELD_NAME = 'DATASINC'"),
              0);
    EXPECT_EQ(count(*c, "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_ORDEMINTEG'"), 0);
    EXPECT_EQ(
        count(*c, "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PGRAVA_MVINTEGGERAL'"), 0);
    // The backslash escape makes each underscore literal; without it LIKE would take the
    // underscore as any single character.
    EXPECT_EQ(
        count(
            *c,
            "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME LIKE '%\\_INC' ESCAPE '\\' "
            "OR RDB$TRIGGER_NAME LIKE '%\\_ALT' ESCAPE '\\' OR RDB$TRIGGER_NAME LIKE '%\\_EXC' ESCAPE '\\'"),
        0);
}

TEST_F(DemoDatabaseTest, CarriesTheAwkwardShapesTheConsoleMustHandle) {
    // Active ERP triggers on MVGERAL that the console switches around its own updates.
    auto mvgeral = column(*c, "SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'MVGERAL' "
                              "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 ORDER BY 1");
    // A trigger counts as active when RDB$TRIGGER_INACTIVE is 0 or null.
    for (const char* t : {"MVGERAL_AD0", "MVGERAL_AI0", "MVGERAL_AU0", "MVGERAL_BI0"})
        EXPECT_NE(std::find(mvgeral.begin(), mvgeral.end(), t), mvgeral.end()) << t;
    // The procedure must exist exactly once.
    EXPECT_EQ(
        count(*c, "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PCHECAQUANTIDADESERIES'"),
        1);

    // Tables without a key, a key over every column, a key of more than ten fields.
    EXPECT_GT(
        count(*c,
              "SELECT COUNT(*) FROM RDB$RELATIONS R WHERE R.RDB$SYSTEM_FLAG = 0 AND R.RDB$VIEW_BLR IS NULL "
              "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$RELATION_NAME = "
              "R.RDB$RELATION_NAME AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY')"),
        0);
    // A primary key index with more than ten segments.
    EXPECT_GT(
        count(*c,
              "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = "
              "RC.RDB$INDEX_NAME WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND I.RDB$SEGMENT_COUNT > 10"),
        0);
    // A primary key whose segment count equals the table's field count covers every column.
    EXPECT_GT(
        count(
            *c,
            "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = "
            "RC.RDB$INDEX_NAME WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND I.RDB$SEGMENT_COUNT = "
            "(SELECT COUNT(*) FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = RC.RDB$RELATION_NAME)"),
        0);
    // Order-number columns of several lengths (the renumbering takes 12, 15 and 20, never 10).
    auto lengths =
        column(*c, "SELECT DISTINCT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                   "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$FIELD_NAME LIKE '%NUMORD%' "
                   "AND RF.RDB$FIELD_NAME <> 'NUMORDEM' ORDER BY 1");
    // Character lengths come back as text, so the expected lengths are compared as strings;
    // NUMORDEM itself is left out of the search.
    for (const char* len : {"10", "12", "15", "20"})
        EXPECT_NE(std::find(lengths.begin(), lengths.end(), len), lengths.end()) << len;
}

TEST_F(DemoDatabaseTest, SeedsBranchesUsersAndAwkwardCustomers) {
    // Seeded counts: three branches, one company, both demo users and at least one access row for
    // system INT.
    EXPECT_EQ(count(*c, "SELECT COUNT(*) FROM FILIAIS"), 3);
    EXPECT_EQ(count(*c, "SELECT COUNT(*) FROM EMPRESA"), 1);
    EXPECT_EQ(count(*c, "SELECT COUNT(*) FROM CADUSUA WHERE USUARIO IN ('PRIMUS', 'TUTOR')"), 2);
    EXPECT_GT(count(*c, "SELECT COUNT(*) FROM ACESSOS WHERE SISTEMAC = 'INT'"), 0);
    // Every stored password is the decimal code of the login and decodes to printable text.
    db::Query users(*c);
    users.setSql("SELECT USUARIO, SENHA FROM CADUSUA");
    for (users.open(); !users.eof(); users.next()) {
        auto code = users.field("SENHA").asString();
        while (!code.empty() && code.back() == ' ')
            code.pop_back();
        // Each code must be 24 characters once trailing blanks are cut.
        EXPECT_EQ(code.size(), 24u) << users.field("USUARIO").asString();
        EXPECT_NO_THROW(base::DecodificaDecimal(code, 8));
    }
    // The documented demo logins decode from the stored codes as the login compares them.
    auto senha = [&](const char* usuario) {
        // Fetches the user's stored code, decodes it the same way as above and cuts trailing
        // blanks from the plain text.
        auto code = db::asString(
            c->scalar(std::string("SELECT SENHA FROM CADUSUA WHERE USUARIO = '") + usuario + "'"));
        auto plain = base::DecodificaDecimal(code, 8);
        while (!plain.empty() && plain.back() == ' ')
            plain.pop_back();
        return plain;
    };
    EXPECT_EQ(senha("PRIMUS"), "MESTRE");
    EXPECT_EQ(senha("TUTOR"), "TUTOR123");
    // Seeded customers must include accented names, and names or addresses holding a quote or a
    // semicolon, which SQL text has to cope with.
    EXPECT_GT(count(*c, "SELECT COUNT(*) FROM CLIENTE WHERE NOME CONTAINING 'ã' OR NOME CONTAINING 'ç'"), 0);
    EXPECT_GT(count(*c, "SELECT COUNT(*) FROM CLIENTE WHERE NOME CONTAINING '''' OR ENDERECO CONTAINING ';'"),
              0);
    // Delivery rows must be seeded in both states, S and N.
    EXPECT_GT(count(*c, "SELECT COUNT(*) FROM INTEGMAQUINA WHERE ATUALIZOU = 'S'"), 0);
    EXPECT_GT(count(*c, "SELECT COUNT(*) FROM INTEGMAQUINA WHERE ATUALIZOU = 'N'"), 0);
}

TEST(DemoDatabaseCreation, RefusesAnExistingFileAndLeavesItAlone) {
    testsupport::TempDir dir;
    auto path = dir / "existe.fdb";
    testsupport::writeFile(path, "not a database");
    // createDemoDatabase must throw db::Error for a path that already exists, and the file's
    // contents must stay as written.
    EXPECT_THROW(demo::createDemoDatabase(path, false), db::Error);
    EXPECT_EQ(testsupport::readFile(path), "not a database");
}

} // namespace
