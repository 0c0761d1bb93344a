#include "base/Paths.h"
#include "db/BdeDatabase.h"
#include "db/Error.h"
#include "db/TQueryBdeDbExpress.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using testsupport::TestDatabase;

namespace {

struct OtherObject : db::ObjetoConexao {};

TEST(TQueryBdeDbExpress, RefusesMissingAndForeignConnectionObjects) {
    try {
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
    EXPECT_FALSE(direct.isBde());
    direct.setSql("SELECT A FROM T WHERE A = :A");
    direct.ParamByName("A") = 5;
    direct.Open();
    EXPECT_FALSE(direct.IsEmpty());
    EXPECT_EQ(direct.FieldByName("A").asInt(), 5);

    base::overrideExecutableDir(tdb.dir().path());
    testsupport::writeFile(tdb.dir() / "aliases.ini",
                           "[Outro]\nSERVER NAME=/nada.fdb\n\n[QUORVAN]\nSERVER NAME=" + tdb.path().string() +
                               "\nUSER NAME=SYSDBA\n");
    db::BdeDatabase bde("Quorvan", "DbQuorvan");
    db::TQueryBdeDbExpress viaAlias(&bde);
    EXPECT_TRUE(viaAlias.isBde());
    viaAlias.setSql("SELECT COUNT(*) AS N FROM T");
    viaAlias.Open();
    EXPECT_EQ(viaAlias.FieldByName("N").asInt(), 1);
    base::overrideExecutableDir({});
}

TEST(BdeDatabase, MissingAliasOrLocationFailsClearly) {
    testsupport::TempDir dir;
    base::overrideExecutableDir(dir.path());
    db::BdeDatabase bde("Quorvan", "DbQuorvan");
    EXPECT_THROW(bde.open(), db::Error); // no alias file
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
