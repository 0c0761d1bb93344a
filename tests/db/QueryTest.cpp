/*
 * Tests db::Query over a CLIENTE table with integer, text, numeric, date and text blob columns. It
 * covers binding named parameters, reading each kind of field, nulls, rows affected, emptiness,
 * and going back with first. It also checks turning parameter parsing off for procedure bodies,
 * cached statements that must not hold a table against DDL, and observers that see statements the
 * server refuses. The fixture gives each test a fresh empty database and its own connection.
 */
#include "db/Query.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using testsupport::TestDatabase;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        c = tdb.connect();
        c->execute("CREATE TABLE CLIENTE (CODIGO INTEGER NOT NULL, NOME VARCHAR(60), LIMITE NUMERIC(15,2), "
                   "SALDO NUMERIC(9,2), CADASTRO DATE, OBS BLOB SUB_TYPE TEXT, "
                   "CONSTRAINT PK_CLIENTE PRIMARY KEY (CODIGO))");
    }
    TestDatabase tdb{TestDatabase::Kind::Empty};
    std::unique_ptr<db::Connection> c;
};

TEST_F(QueryTest, BindsAndReadsEveryKindOfValue) {
    db::Query ins(*c);
    ins.addLine("INSERT INTO CLIENTE (CODIGO, NOME, LIMITE, SALDO, CADASTRO, OBS)");
    ins.addLine("VALUES (:PCodigo, :PNome, :PLimite, :PSaldo, :PCadastro, :PObs)");
    // addLine joins lines with CR LF, with no separator after the last one.
    EXPECT_EQ(ins.sql(), "INSERT INTO CLIENTE (CODIGO, NOME, LIMITE, SALDO, CADASTRO, OBS)\r\n"
                         "VALUES (:PCodigo, :PNome, :PLimite, :PSaldo, :PCadastro, :PObs)");
    // Parameter names match regardless of case: PCODIGO, pnome and PLimite all find the
    // placeholders as written in the text.
    ins.param("PCODIGO") = 1;
    ins.param("pnome") = "D'Ávila; \"Zé\" + Cia";
    ins.param("PLimite") = 1234.5;
    ins.param("PSaldo") = std::string("-10.25"); // text converted by the server
    // In dialect 1 a DATE column keeps the time of day as well, so 15:30 survives the round trip.
    ins.param("PCadastro") = db::Timestamp{2026, 12, 12, 15, 30, 0};
    // 70000 x characters plus ç, which takes two bytes in UTF-8, give the 70002 checked below.
    ins.param("PObs") = std::string(70000, 'x') + "ç";
    EXPECT_EQ(ins.execute(), 1);
    ins.param("PCodigo") = 2;
    // clear sets each parameter to NULL for the second row.
    ins.param("PNome").clear();
    ins.param("PLimite").clear();
    ins.param("PSaldo").clear();
    ins.param("PCadastro").clear();
    ins.param("PObs").clear();
    EXPECT_EQ(ins.execute(), 1);

    db::Query q(*c);
    q.setSql("SELECT * FROM CLIENTE ORDER BY CODIGO");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("codigo").asInt(), 1);
    EXPECT_EQ(q.field("NOME").asString(), "D'Ávila; \"Zé\" + Cia");
    EXPECT_DOUBLE_EQ(q.field("LIMITE").asDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(q.field("SALDO").asDouble(), -10.25);
    EXPECT_EQ(q.field("CADASTRO").asTimestamp(), (db::Timestamp{2026, 12, 12, 15, 30, 0}));
    EXPECT_EQ(q.field("OBS").asString().size(), 70002u);
    q.next();
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(q.field("NOME").isNull());
    // A null field reads as an empty string through asString, so only isNull tells the two apart.
    EXPECT_EQ(q.field("NOME").asString(), "");
    EXPECT_TRUE(q.field("OBS").isNull());
    q.next();
    EXPECT_TRUE(q.eof());
    // Unknown field and parameter names throw rather than giving a default.
    EXPECT_THROW(q.field("NAO_EXISTE"), db::Error);
    EXPECT_THROW(ins.param("NAO_EXISTE"), db::Error);
}

TEST_F(QueryTest, QuoteInAValueIsBoundNotSpliced) {
    db::Query q(*c);
    q.setSql("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (1, :N)");
    // The value holds SQL; bound as a parameter it is stored literally and the table is not
    // emptied.
    q.param("N") = "x'); DELETE FROM CLIENTE; --";
    q.execute();
    EXPECT_EQ(db::asString(c->scalar("SELECT NOME FROM CLIENTE")), "x'); DELETE FROM CLIENTE; --");
    // The quoting helper gives the same result for values written into the text.
    c->execute("UPDATE CLIENTE SET NOME = " + db::quote("O'Neil") + " WHERE CODIGO = 1");
    EXPECT_EQ(db::asString(c->scalar("SELECT NOME FROM CLIENTE")), "O'Neil");
}

TEST_F(QueryTest, ReportsRowsAffectedAndEmptiness) {
    c->execute("INSERT INTO CLIENTE (CODIGO) VALUES (1)");
    c->execute("INSERT INTO CLIENTE (CODIGO) VALUES (2)");
    db::Query q(*c);
    q.setSql("UPDATE CLIENTE SET NOME = 'n' WHERE CODIGO > :C");
    q.param("C") = 0;
    EXPECT_EQ(q.execute(), 2);
    // rowsAffected repeats the count of the last execute.
    EXPECT_EQ(q.rowsAffected(), 2);
    q.param("C") = 5;
    // No row has CODIGO above 5, so the result is zero, not an error.
    EXPECT_EQ(q.execute(), 0);

    db::Query s(*c);
    s.setSql("SELECT * FROM CLIENTE WHERE CODIGO = :C");
    s.param("C") = 99;
    s.open();
    // With no first row, isEmpty and eof are both true right after open.
    EXPECT_TRUE(s.isEmpty());
    EXPECT_TRUE(s.eof());
    // The query is closed before rebinding and opened again with the new value.
    s.close();
    s.param("C") = 2;
    s.open();
    EXPECT_FALSE(s.isEmpty());
}

TEST_F(QueryTest, FirstRunsTheCursorAgain) {
    for (int i = 1; i <= 3; ++i)
        c->execute("INSERT INTO CLIENTE (CODIGO) VALUES (" + std::to_string(i) + ")");
    db::Query q(*c);
    q.setSql("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO");
    q.open();
    q.next();
    q.next();
    EXPECT_EQ(q.field("CODIGO").asInt(), 3);
    // first returns to CODIGO 1 after two calls to next.
    q.first();
    EXPECT_EQ(q.field("CODIGO").asInt(), 1);
}

TEST_F(QueryTest, ParsingSwitchedOffLeavesColonsForProcedureBodies) {
    db::Query q(*c);
    // With parsing off, :N in the body stays as written instead of becoming a ? placeholder, which
    // the procedure needs.
    q.setParamCheck(false);
    q.setSql("CREATE PROCEDURE CONTA RETURNS (N INTEGER) AS\r\nBEGIN\r\n  SELECT COUNT(*) FROM CLIENTE INTO "
             ":N;\r\n"
             "  SUSPEND;\r\nEND");
    q.execute();
    // Stored exactly as sent, CR LF included.
    EXPECT_EQ(db::asString(c->scalar(
                  "SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'CONTA'")),
              "BEGIN\r\n  SELECT COUNT(*) FROM CLIENTE INTO :N;\r\n  SUSPEND;\r\nEND");
    db::Query run(*c);
    run.setSql("EXECUTE PROCEDURE CONTA");
    run.open();
    // The procedure's output N comes back as a field: 0 on the still empty table.
    EXPECT_EQ(run.field("N").asInt(), 0);
}

TEST_F(QueryTest, ReusedStatementSeesTableChangesAfterDdl) {
    c->execute("INSERT INTO CLIENTE (CODIGO) VALUES (1)");
    db::Query q(*c);
    q.setSql("SELECT * FROM CLIENTE");
    q.open();
    // The column count before the ALTER, compared with what a new query sees after it.
    int before = q.fieldCount();
    q.close();
    c->execute("ALTER TABLE CLIENTE ADD EMAIL VARCHAR(100)");
    db::Query again(*c);
    again.setSql("SELECT * FROM CLIENTE");
    again.open();
    EXPECT_EQ(again.fieldCount(), before + 1);
    EXPECT_NE(again.findField("EMAIL"), nullptr);
}

TEST_F(QueryTest, OpenOfAStatementWithoutResultFails) {
    db::Query q(*c);
    q.setSql("DELETE FROM CLIENTE");
    EXPECT_THROW(q.open(), db::Error);
    // A failed open leaves the query inactive.
    EXPECT_FALSE(q.active());
    // The connection is still usable and has no stray transaction.
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM CLIENTE")), 0);
}

} // namespace

namespace {

TEST(QueryDdl, DropsATableThatACachedStatementRead) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER)");
    {
        db::Query q(*c);
        q.setSql("SELECT * FROM T");
        q.open();
    } // back in the connection's cache
    // The drop must succeed although a prepared statement on T is held by the connection.
    EXPECT_NO_THROW(c->execute("DROP TABLE T"));
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T'")), 0);
}

TEST(QueryObserver, SeesAStatementTheServerRefuses) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    std::vector<std::string> seen;
    c->addObserver([&](const db::StatementEvent& e) { seen.push_back(e.sql); });
    EXPECT_THROW(c->execute("SELEC 1 FROM RDB$DATABASE"), db::Error);
    // SELEC is a syntax error, yet the observer records exactly one event carrying the text as
    // sent.
    EXPECT_EQ(seen, std::vector<std::string>{"SELEC 1 FROM RDB$DATABASE"});
}

} // namespace
