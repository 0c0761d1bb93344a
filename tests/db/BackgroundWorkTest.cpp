/*
 * Tests db::BackgroundWork, which runs a function on a connection of its own opened from
 * connection parameters. The tests check that the work ran on a different attachment and that this
 * attachment is gone once it is waited for. They check that stop ends a statement that never
 * finishes, both at once and mid-statement, and that an error comes back from wait and again from
 * stop, including when the database cannot be attached.
 */
#include "db/BackgroundWork.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using testsupport::TestDatabase;

namespace {

// Counts user attachments only, so server system attachments do not change the expected 1, the
// test's own connection.
std::int64_t anexacoes(db::Connection& c) {
    return db::asInt(c.scalar("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
}

TEST(BackgroundWork, RunsOnAnAttachmentOfItsOwnAndIsWaitedFor) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    // The table exists before the worker starts, so its INSERT has a target.
    c->execute("CREATE TABLE FEITO (ANEXACAO INTEGER)");
    db::BackgroundWork trabalho(tdb.params(), [](db::Connection& propria) {
        // Stores the worker's CURRENT_CONNECTION so it can be compared with the test connection's.
        propria.execute("INSERT INTO FEITO SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    });
    // nullopt from wait means the work ended without error.
    EXPECT_EQ(trabalho.wait(), std::nullopt);
    EXPECT_TRUE(trabalho.finished());
    const auto outra = db::asInt(c->scalar("SELECT ANEXACAO FROM FEITO"));
    EXPECT_NE(outra, db::asInt(c->scalar("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")));
    EXPECT_EQ(anexacoes(*c), 1); // the worker's attachment is gone
}

// Whether the stop comes while the worker still attaches or in the middle of a statement that
// would never end on its own, it ends the work, reports no error and leaves no attachment.
TEST(BackgroundWork, StopEndsAStatementThatWouldNeverEnd) {
    // false stops right after construction, perhaps while the worker still attaches; true waits
    // for the function to start and 200 ms more so the statement is running.
    for (const bool esperaComecar : {false, true}) {
        SCOPED_TRACE(esperaComecar ? "stopped mid-statement" : "stopped at once");
        TestDatabase tdb(TestDatabase::Kind::Empty);
        auto c = tdb.connect();
        std::atomic<bool> comecou = false;
        db::BackgroundWork trabalho(tdb.params(), [&](db::Connection& propria) {
            comecou = true;
            // WHILE (1 = 1) never exits, so only stop can end this statement.
            propria.execute("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                            "WHILE (1 = 1) DO I = MOD(I + 1, 1000); END");
        });
        if (esperaComecar) {
            // comecou is atomic because the worker thread sets it while this thread polls it.
            while (!comecou)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_FALSE(trabalho.finished());
        }
        // A stop is not reported as an error: it returns nullopt.
        EXPECT_EQ(trabalho.stop(), std::nullopt);
        EXPECT_TRUE(trabalho.finished());
        EXPECT_EQ(anexacoes(*c), 1);
        // A new query on the test connection shows the server still answers after the cancelled
        // statement.
        EXPECT_EQ(db::asInt(c->scalar("SELECT 1 FROM RDB$DATABASE")), 1); // the database serves on
    }
}

TEST(BackgroundWork, ReportsTheErrorThatEndedTheWork) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    db::BackgroundWork falha(tdb.params(), [](db::Connection& propria) { propria.execute("SELECT X FROM NADA"); });
    const auto erro = falha.wait();
    ASSERT_TRUE(erro.has_value());
    EXPECT_NE(erro->find("NADA"), std::string::npos) << *erro;
    // A stop after a failed wait returns that same error.
    EXPECT_EQ(falha.stop(), erro); // a later stop does not hide it

    // The file does not exist, so attaching fails, the function must never run, and wait reports
    // the failure.
    db::BackgroundWork semBanco({(tdb.dir().path() / "inexistente.fdb").string(), "SYSDBA", "masterkey"},
                                [](db::Connection&) { FAIL() << "ran without an attachment"; });
    EXPECT_TRUE(semBanco.wait().has_value());
}

} // namespace
