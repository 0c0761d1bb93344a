// Over TCP to the real server that the test script starts on loopback.
#include "base/Paths.h"
#include "db/BdeDatabase.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Query.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // testServer reads the server settings; without them each test is skipped and TearDown
        // does nothing.
        server = testsupport::testServer();
        if (!server.available())
            GTEST_SKIP() << "no test server (INTEGWEB_TEST_SERVER not set)";
        // Each test gets a database file named after it, removed first in case an earlier run left
        // one.
        file = server.dataDir /
               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".fdb");
        std::filesystem::remove(file);
        db::Connection creator;
        creator.createDatabase({server.location(file), "SYSDBA", server.password}, db::CreateOptions{false});
        // The creating connection is closed so that each test opens its own attachment.
        creator.close();
    }
    void TearDown() override {
        if (!server.available())
            return;
        db::Connection c({server.location(file), "SYSDBA", server.password});
        try {
            c.open();
            // Cleanup errors are swallowed so that a failed drop does not replace the test's own
            // result.
            c.dropDatabase();
        } catch (const db::Error&) {
        }
    }
    db::ConnectionParams params() const { return {server.location(file), "SYSDBA", server.password}; }

    testsupport::TestServer server;
    std::filesystem::path file;
};

TEST_F(ServerTest, AttachesInDialectOneAndRoundTripsWin1252) {
    db::Connection c(params());
    c.open();
    // Over TCP as well, double quotes make a string in dialect 1.
    EXPECT_EQ(db::asString(c.scalar("SELECT \"S\" FROM RDB$DATABASE")), "S");
    EXPECT_EQ(c.engineMajorVersion(), 3);
    c.execute("CREATE TABLE CIDADES (NOME VARCHAR(30))");
    db::Query q(c);
    q.setSql("INSERT INTO CIDADES VALUES (:N)");
    q.param("N") = "São Paulo";
    q.execute();
    q.setSql("SELECT NOME, CAST(NOME AS VARCHAR(30) CHARACTER SET OCTETS) AS BYTES FROM CIDADES");
    q.open();
    EXPECT_EQ(q.field("NOME").asString(), "São Paulo");
    // ã travels to the server as the single Windows-1252 byte E3.
    EXPECT_EQ(q.field("BYTES").asString(), "S\xE3o Paulo");
}

TEST_F(ServerTest, ServerErrorTextReachesTheCallerUnchanged) {
    db::Connection c(params());
    c.open();
    try {
        c.execute("SELECT * FROM TABELA_QUE_NAO_EXISTE");
        FAIL();
    } catch (const db::Error& e) {
        // The server's two message lines arrive joined by a newline, the second keeping its
        // leading dash.
        EXPECT_NE(std::string(e.what()).find("Table unknown\n-TABELA_QUE_NAO_EXISTE"), std::string::npos)
            << e.what();
    }
}

TEST_F(ServerTest, WrongPasswordIsRefused) {
    // A wrong password must fail the attach and leave the connection closed.
    db::Connection c({server.location(file), "SYSDBA", "errada"});
    try {
        c.open();
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("password"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(c.connected());
}

// A secured server (its SYSDBA password is no factory default): the alias database opens with
// the main connection's credentials, through the alias and without one.
TEST_F(ServerTest, TheAliasDatabaseOpensWithTheMainConnectionsCredentials) {
    testsupport::TempDir dir;
    base::overrideExecutableDir(dir.path());
    // The first pass has no alias file and uses the main connection's database. The second names
    // that same file through the alias, so only openedMainDatabase tells the two passes apart.
    for (const bool comAlias : {false, true}) {
        SCOPED_TRACE(comAlias);
        if (comAlias)
            testsupport::writeFile(dir / "aliases.ini", "[Quorvan]\nSERVER NAME=" + server.location(file) + "\n");
        db::BdeDatabase bde("Quorvan", "DbQuorvan");
        bde.setMainConnection(params());
        EXPECT_NO_THROW(bde.open());
        EXPECT_TRUE(bde.connected());
        EXPECT_EQ(bde.openedMainDatabase(), !comAlias);
    }
    base::overrideExecutableDir({});
}

// The path of the request reaches the server whatever characters its folders have.
TEST_F(ServerTest, CreatesAndOpensADatabaseWhoseNameHasAccents) {
    const auto acentuado = server.dataDir / "Lojão São João.fdb";
    std::filesystem::remove(acentuado);
    db::Connection c;
    c.createDatabase({server.location(acentuado), "SYSDBA", server.password}, db::CreateOptions{false});
    c.close();
    // The file is checked on the local disk through dataDir, which the loopback server writes
    // into.
    EXPECT_TRUE(std::filesystem::exists(acentuado));
    c.open({server.location(acentuado), "SYSDBA", server.password});
    EXPECT_TRUE(c.connected());
    // dropDatabase deletes the file, so the open below must fail.
    c.dropDatabase();
    EXPECT_FALSE(std::filesystem::exists(acentuado));

    // A file that is not there is named in the error as it is named on the disk.
    try {
        c.open({server.location(acentuado), "SYSDBA", server.password});
        ADD_FAILURE() << "abriu";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Lojão São João.fdb"), std::string::npos) << e.what();
    }
}

} // namespace
