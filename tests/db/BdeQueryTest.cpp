/*
 * Tests the query wrapper that accepts either a plain Connection or a BdeDatabase, and how
 * BdeDatabase picks its database. That choice comes from an aliases.ini file in the executable
 * directory, or from the main connection when the file or the alias is absent. Each test that
 * reads aliases points the executable directory at a temporary folder with
 * base::overrideExecutableDir. It resets the directory with an empty path at the end so later
 * tests see the real one. The alias section is matched regardless of case: the code passes Quorvan
 * while the file writes QUORVAN.
 */
#include "base/Paths.h"
#include "db/BdeDatabase.h"
#include "db/Error.h"
#include "db/TQueryBdeDbExpress.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using testsupport::TestDatabase;

namespace {

// An ObjetoConexao that is neither of the accepted kinds, so the query constructor must reject it
// with the second message.
struct OtherObject : db::ObjetoConexao {};

TEST(TQueryBdeDbExpress, RefusesMissingAndForeignConnectionObjects) {
    try {
        // A null pointer must throw from the constructor itself; FAIL is reached only if
        // construction succeeds.
        db::TQueryBdeDbExpress q(nullptr);
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_STREQ(e.what(), "Objeto de conexão não informado");
    }
    OtherObject other;
    try {
        db::TQueryBdeDbExpress q(&other);
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_STREQ(e.what(), "Objeto de conexão inválido");
    }
}

TEST(TQueryBdeDbExpress, RunsOverTheMainConnectionAndOverAnAlias) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto c = tdb.connect();
    c->execute("CREATE TABLE T (A INTEGER)");
    c->execute("INSERT INTO T VALUES (5)");

    db::TQueryBdeDbExpress direct(c.get());
    // Over the Connection itself isBde is false; over the BdeDatabase further down it is true.
    EXPECT_FALSE(direct.isBde());
    direct.setSql("SELECT A FROM T WHERE A = :A");
    // ParamByName gives an assignable parameter bound to the :A placeholder in the text.
    direct.ParamByName("A") = 5;
    direct.Open();
    EXPECT_FALSE(direct.IsEmpty());
    EXPECT_EQ(direct.FieldByName("A").asInt(), 5);

    // aliases.ini is read from the executable directory, so that directory is pointed at the test
    // database's folder before the file is written there.
    base::overrideExecutableDir(tdb.dir().path());
    // The unrelated Outro section names a file that does not exist, so the count below can only
    // succeed if the QUORVAN section is the one read.
    testsupport::writeFile(tdb.dir() / "aliases.ini",
                           "[Outro]\nSERVER NAME=/nada.fdb\n\n[QUORVAN]\nSERVER NAME=" + tdb.path().string() +
                               "\nUSER NAME=SYSDBA\n");
    db::BdeDatabase bde("Quorvan", "DbQuorvan");
    db::TQueryBdeDbExpress viaAlias(&bde);
    EXPECT_TRUE(viaAlias.isBde());
    viaAlias.setSql("SELECT COUNT(*) AS N FROM T");
    viaAlias.Open();
    EXPECT_EQ(viaAlias.FieldByName("N").asInt(), 1);
    // An empty path undoes the override.
    base::overrideExecutableDir({});
}

// The alias database is the ERP database the main connection already uses: without the file or
// the alias it is that database; an alias in the file still names where.
TEST(BdeDatabase, WithoutTheAliasItIsTheMainConnectionsDatabaseAndAnAliasStillNamesWhere) {
    // Two separate empty databases: only principal gets SO_NO_PRINCIPAL, so the lambda below tells
    // which one an opened BdeDatabase reached.
    TestDatabase principal(TestDatabase::Kind::Empty), outro(TestDatabase::Kind::Empty);
    principal.connect()->execute("CREATE TABLE SO_NO_PRINCIPAL (A INTEGER)");
    testsupport::TempDir dir;
    base::overrideExecutableDir(dir.path());
    const auto existe = [](db::BdeDatabase& bde) {
        return db::asInt(bde.connection().scalar(
                   "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SO_NO_PRINCIPAL'")) == 1;
    };
    // One pass with no alias file at all, one with a file lacking the QUORVAN section; both must
    // fall back to the main connection's database.
    for (const char* aliases : {"", "[Outro]\nSERVER NAME=/nada.fdb\n"}) {
        SCOPED_TRACE(aliases);
        // The empty case writes nothing, so the first pass runs in a fresh temp dir with no file.
        if (*aliases)
            testsupport::writeFile(dir / "aliases.ini", aliases);
        db::BdeDatabase bde("Quorvan", "DbQuorvan");
        bde.setMainConnection(principal.params());
        bde.open();
        EXPECT_TRUE(bde.openedMainDatabase());
        EXPECT_TRUE(existe(bde));
    }
    // The alias now names the other database; the password must still be the main connection's, as
    // checked below.
    testsupport::writeFile(dir / "aliases.ini", "[QUORVAN]\nSERVER NAME=" + outro.path().string() + "\n");
    db::BdeDatabase bde("Quorvan", "DbQuorvan");
    bde.setMainConnection(principal.params());
    bde.open();
    EXPECT_FALSE(bde.openedMainDatabase());
    EXPECT_FALSE(existe(bde));
    EXPECT_EQ(bde.connection().params().user, "SYSDBA");
    EXPECT_EQ(bde.connection().params().password, principal.params().password);
    base::overrideExecutableDir({});
}

TEST(BdeDatabase, MissingAliasOrLocationFailsClearly) {
    testsupport::TempDir dir;
    base::overrideExecutableDir(dir.path());
    db::BdeDatabase bde("Quorvan", "DbQuorvan");
    // In the empty temp dir there is no aliases.ini and no main connection was set, so open must
    // throw.
    EXPECT_THROW(bde.open(), db::Error); // no alias file
    // A SERVER NAME key with no value counts as a missing location, and the error must name the
    // alias as it was given.
    testsupport::writeFile(dir / "aliases.ini", "[QUORVAN]\nSERVER NAME\n");
    try {
        bde.open();
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Quorvan"), std::string::npos);
    }
    base::overrideExecutableDir({});
}

} // namespace
