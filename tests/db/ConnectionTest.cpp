/*
 * Tests db::Connection against empty test databases: dialect 1 attachment with the WIN1252
 * character set, and the conversion of the program's UTF-8 text to and from Windows-1252 bytes.
 * Error texts must keep what the engine or client reported. Statements outside an explicit
 * transaction must commit by themselves, and closing must end an open cursor and transaction.
 * Statement observers receive the SQL and its parameters. Each test builds its own TestDatabase,
 * so nothing is shared between tests.
 */
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using testsupport::TestDatabase;

namespace {

TEST(Connection, OpensDialectOneWithWin1252AndReportsServerFacts) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    EXPECT_TRUE(c->connected());
    // Dialect 1: double quotes make a string, not an identifier.
    EXPECT_EQ(db::asString(c->scalar("SELECT \"S\" FROM RDB$DATABASE")), "S");
    EXPECT_EQ(db::asString(c->scalar("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")), "WIN1252");
    EXPECT_EQ(db::asInt(c->scalar("SELECT MON$SQL_DIALECT FROM MON$DATABASE")), 1);
    // These checks pin the engine to the 3.0 series with ODS 12.0, so they fail under any other
    // server build.
    EXPECT_EQ(c->engineMajorVersion(), 3);
    EXPECT_TRUE(c->engineVersion().starts_with("3.0"));
    EXPECT_EQ(c->odsVersion(), "12.0");
    EXPECT_EQ(db::Connection::clientVersion(), "3.0");
}

TEST(Connection, StoresAccentsAsWindows1252Bytes) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute(
        "CREATE TABLE CIDADE (NOME VARCHAR(40) CHARACTER SET WIN1252, CRU VARCHAR(40) CHARACTER SET NONE)");
    db::Query q(*c);
    q.setSql("INSERT INTO CIDADE VALUES (:N, :N)");
    // The literal is UTF-8 in the source; the connection converts it to Windows-1252 on the way in
    // and back to UTF-8 on the way out.
    q.param("N") = "São Paulo – Ç€";
    q.execute();
    q.setSql(
        "SELECT NOME, CRU, OCTET_LENGTH(NOME) AS BYTES, CAST(CRU AS VARCHAR(40) CHARACTER SET OCTETS) AS OCT "
        "FROM CIDADE");
    q.open();
    EXPECT_EQ(q.field("nome").asString(), "São Paulo – Ç€");
    // The CHARACTER SET NONE column reads back identical to the WIN1252 one.
    EXPECT_EQ(q.field("CRU").asString(), "São Paulo – Ç€");
    // OCTET_LENGTH counts stored bytes: the 14 characters take one byte each in Windows-1252,
    // fewer than the UTF-8 source text needs.
    EXPECT_EQ(q.field("BYTES").asInt(), 14);
    // The same bytes the Windows programs store: ã = E3, – = 96, € = 80.
    EXPECT_EQ(q.field("OCT").asString(), "S\xE3o Paulo \x96 \xC7\x80");
}

TEST(Connection, RefusesTextOutsideWindows1252WithAClearMessage) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A VARCHAR(10))");
    db::Query q(*c);
    q.setSql("INSERT INTO T VALUES (:A)");
    // Characters with no Windows-1252 form must fail with a message that names the encoding.
    q.param("A") = "日本";
    try {
        q.execute();
        FAIL() << "expected an error";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Windows-1252"), std::string::npos) << e.what();
    }
    // The failed execute left no row behind.
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM T")), 0);
}

TEST(Connection, ServerErrorsKeepTheServerText) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER NOT NULL, CONSTRAINT PK_T PRIMARY KEY (A))");
    c->execute("INSERT INTO T VALUES (1)");
    try {
        c->execute("INSERT INTO T VALUES (1)");
        FAIL() << "expected a key violation";
    } catch (const db::Error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("violation of PRIMARY or UNIQUE KEY constraint \"PK_T\" on table \"T\""),
                  std::string::npos)
            << text;
        // codes holds the status codes that came with the text, and a server error must carry at
        // least one.
        EXPECT_FALSE(e.codes().empty());
    }
}

// The file is named as it is named on the disk, accents included (the engine gives the name
// back in the UTF-8 it was asked with).
TEST(Connection, MissingDatabaseFileFailsWithTheEngineText) {
    testsupport::TempDir dir;
    // A plain name and one inside a missing accented folder are both tried; ADD_FAILURE rather
    // than FAIL lets the loop go on to the second name.
    for (const char* nome : {"nao-existe.fdb", "Lojão/não-existe.fdb"}) {
        db::Connection c(db::ConnectionParams{(dir / nome).string(), "SYSDBA", ""});
        try {
            c.open();
            ADD_FAILURE() << "expected an error: " << nome;
        } catch (const db::Error& e) {
            EXPECT_NE(std::string(e.what()).find(nome), std::string::npos) << e.what();
        }
        // A failed open leaves the connection disconnected rather than half attached.
        EXPECT_FALSE(c.connected());
    }
}

// Values in the server's texts come in the connection's Windows-1252.
TEST(Connection, AccentedValuesInServerErrorsReadAsWritten) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A VARCHAR(10) NOT NULL, CONSTRAINT PK_T PRIMARY KEY (A))");
    c->execute("INSERT INTO T VALUES ('São')");
    try {
        c->execute("INSERT INTO T VALUES ('São')");
        FAIL() << "expected a key violation";
    } catch (const db::Error& e) {
        // The key value quoted in the server text must read back as the UTF-8 that was sent.
        EXPECT_NE(std::string(e.what()).find("'São'"), std::string::npos) << e.what();
    }
}

TEST(Connection, StatementsWithoutTransactionCommitOnTheirOwn) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto a = tdb.connect();
    // A second attachment b can see a's insert only if it was committed.
    auto b = tdb.connect();
    a->execute("CREATE TABLE T (A INTEGER)");
    // execute returns the rows affected, one for this single-row INSERT.
    EXPECT_EQ(a->execute("INSERT INTO T VALUES (1)"), 1);
    EXPECT_EQ(db::asInt(b->scalar("SELECT COUNT(*) FROM T")), 1);
    // No transaction is left open after the autocommitted statements.
    EXPECT_FALSE(a->inTransaction());
}

TEST(Connection, CloseWithOpenCursorAndTransactionDetachesCleanly) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER)");
    db::Query reader(*c);
    reader.setSql("SELECT * FROM RDB$RELATIONS");
    reader.open();
    c->startTransaction();
    c->execute("INSERT INTO T VALUES (1)");
    // close has to end both the open cursor and the explicit transaction that holds the
    // uncommitted insert.
    c->close();
    EXPECT_FALSE(c->connected());
    // The query notices the close, though it was never closed directly.
    EXPECT_FALSE(reader.active());
    // open with no arguments attaches again with the parameters the connection already holds.
    c->open();
    // The uncommitted insert was rolled back; the query can run again.
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM T")), 0);
    reader.open();
    EXPECT_FALSE(reader.eof());
}

TEST(Connection, ObserverSeesStatementsAndParameters) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    std::vector<db::StatementEvent> seen;
    // addObserver returns a handle for later removal; the lambda captures seen by reference, so it
    // must not outlive this test.
    int handle = c->addObserver([&](const db::StatementEvent& e) { seen.push_back(e); });
    c->execute("CREATE TABLE T (A INTEGER, B VARCHAR(5))");
    db::Query q(*c);
    q.setSql("INSERT INTO T VALUES (:A, :B)");
    q.param("A") = 7;
    q.param("B") = "x";
    q.execute();
    c->removeObserver(handle);
    // This DELETE runs after removal, so exactly two statements are recorded.
    c->execute("DELETE FROM T");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].sql, "CREATE TABLE T (A INTEGER, B VARCHAR(5))");
    EXPECT_EQ(seen[1].sql, "INSERT INTO T VALUES (:A, :B)");
    ASSERT_EQ(seen[1].params.size(), 2u);
    // Parameters arrive in order, each paired with its name as written in the SQL.
    EXPECT_EQ(seen[1].params[0].first, "A");
    EXPECT_EQ(db::asInt(seen[1].params[0].second), 7);
}

} // namespace

namespace {

TEST(Connection, AcceptsAUserNameWithAccents) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    db::Connection c(db::ConnectionParams{tdb.path().string(), "JOSÉ", "sênha"});
    c.open(); // the embedded engine takes the user as given
    // CURRENT_USER gives the name back exactly, accents included.
    EXPECT_EQ(db::asString(c.scalar("SELECT CURRENT_USER FROM RDB$DATABASE")), "JOSÉ");
}

} // namespace

namespace {

TEST(Connection, UnreachableServerFailsWithTheClientText) {
    // Port 1 on the loopback: nothing listens there.
    db::Connection c(db::ConnectionParams{"127.0.0.1/1:/tmp/nada.fdb", "SYSDBA", "x"});
    try {
        c.open();
        FAIL() << "expected an error";
    } catch (const db::Error& e) {
        // With no server answering, the text comes from the client side of the connection.
        EXPECT_NE(std::string(e.what()).find("Unable to complete network request to host"), std::string::npos)
            << e.what();
    }
    // The failed attach leaves the connection closed.
    EXPECT_FALSE(c.connected());
}

} // namespace
