/*
 * Exercises the transaction routines and TransactionScope against a fresh empty test database,
 * often with a second connection that can see only committed rows. The routines are expected to
 * join a transaction already open on the connection, to do nothing when none is open, and to keep
 * it open when a statement fails. TransactionScope is expected to roll back whatever is still open
 * when it is left without a commit, whether by exception or early return, and to leave alone any
 * work done after its commit.
 */
#include "db/Transacoes.h"
#include "db/TransactionScope.h"
#include "db/Error.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using testsupport::TestDatabase;

namespace {

// Reads the row count of table T through the given connection; asInt turns the scalar into a
// number, which is then narrowed to int.
int count(db::Connection& c) {
    return static_cast<int>(db::asInt(c.scalar("SELECT COUNT(*) FROM T")));
}

TEST(Transacoes, StartingTwiceJoinsOneTransaction) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    // The second connection sees only committed rows, so its count shows whether anything was
    // committed between the calls.
    auto other = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER)");

    db::IniciaTransacao(*c, 1);
    c->execute("INSERT INTO T VALUES (1)");
    // A second start while a transaction is open is expected to join it, not to commit the first
    // insert.
    db::IniciaTransacao(*c, 1);
    c->execute("INSERT INTO T VALUES (2)");
    EXPECT_EQ(count(*other), 0); // nothing committed in between
    // One rollback ends the joined transaction, so inTransaction is false and rows 1 and 2 are
    // both gone.
    db::DesfazTransacao(*c, 1);
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(count(*c), 0); // one rollback undid both

    db::IniciaTransacao(*c, 1);
    c->execute("INSERT INTO T VALUES (3)");
    db::ConfirmaTransacao(*c, 1);
    // Only row 3 was ever committed, so the other connection counts exactly 1.
    EXPECT_EQ(count(*other), 1);
}

TEST(Transacoes, CommitAndRollbackWithoutTransactionDoNothing) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    // With no open transaction both calls must return without throwing and without opening one.
    EXPECT_NO_THROW(db::ConfirmaTransacao(*c, 1));
    EXPECT_NO_THROW(db::DesfazTransacao(*c, 1));
    EXPECT_FALSE(c->inTransaction());
}

TEST(Transacoes, ServerErrorsPassThroughAndTheTransactionStaysOpen) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER NOT NULL)");
    db::IniciaTransacao(*c, 1);
    c->execute("INSERT INTO T VALUES (1)");
    // The NOT NULL violation surfaces as db::Error, yet the transaction is not rolled back, so row
    // 1 is still there to commit.
    EXPECT_THROW(c->execute("INSERT INTO T VALUES (NULL)"), db::Error);
    EXPECT_TRUE(c->inTransaction());
    db::ConfirmaTransacao(*c, 1);
    EXPECT_EQ(count(*c), 1);
}

} // namespace

namespace {

TEST(TransactionScope, RollsBackOnExceptionAndOnEarlyReturn) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER)");

    // The exception leaves the scope, so its destructor must undo the insert of 1 and end the
    // transaction.
    EXPECT_THROW(
        {
            db::TransactionScope tx(*c);
            c->execute("INSERT INTO T VALUES (1)");
            throw std::runtime_error("falhou");
        },
        std::runtime_error);
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(count(*c), 0);

    // Row 1 was rolled back, so after inserting 2 the count is 1 and the lambda returns before
    // commit is reached.
    auto insereEDesiste = [&] {
        db::TransactionScope tx(*c);
        c->execute("INSERT INTO T VALUES (2)");
        if (count(*c) == 1)
            return; // leaves without commit
        tx.commit();
    };
    insereEDesiste();
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(count(*c), 0);
}

TEST(TransactionScope, CommitsOnceAndLeavesNothingForTheDestructor) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    auto other = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER)");
    {
        db::TransactionScope tx(*c);
        c->execute("INSERT INTO T VALUES (1)");
        tx.commit();
        // After commit the scope reports finished, so its destructor has nothing left to roll
        // back.
        EXPECT_TRUE(tx.finished());
        // Work after the commit runs on its own, as the routines have it; the scope ending
        // must not undo it.
        c->execute("INSERT INTO T VALUES (2)");
    }
    // A count of 2 on the other connection shows the insert after the commit was committed as well
    // and was not undone when the scope ended.
    EXPECT_EQ(count(*other), 2);
}

TEST(TransactionScope, AScopeInsideAnOpenTransactionJoinsIt) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER)");
    db::IniciaTransacao(*c, 1);
    c->execute("INSERT INTO T VALUES (1)");
    {
        db::TransactionScope tx(*c);
        c->execute("INSERT INTO T VALUES (2)");
    } // undoes the joined transaction, both rows
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(count(*c), 0);
}

} // namespace

namespace {

TEST(TransactionScope, ACommitTheServerRefusesIsUndoneAsTheScopeUnwinds) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER)");
    // This NULL row is committed before the scope opens, so it is still there when the later
    // commit fails.
    c->execute("INSERT INTO T VALUES (NULL)");
    EXPECT_THROW(
        {
            db::TransactionScope tx(*c);
            c->execute("INSERT INTO T VALUES (1)");
            // Firebird 3 checks the rows when the change commits: the NULL refuses it.
            c->execute("ALTER TABLE T ALTER A SET NOT NULL");
            tx.commit();
        },
        db::Error);
    // The commit throws, the unwinding scope rolls back, so no transaction is left open and only
    // the earlier NULL row remains: a count of 1.
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(count(*c), 1);
}

} // namespace
