// What the connection does to spare round trips on a slow link: shared reads, explicit
// transactions that reach the server with their first statement, side transactions on the
// same attachment.
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/TransacaoAvulsa.h"
#include "db/TransacaoDeLeitura.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using testsupport::TestDatabase;

namespace {

class TransacaoDeLeituraTest : public ::testing::Test {
protected:
    void SetUp() override {
        c = tdb.connect();
        c->execute("CREATE TABLE ITEM (CODIGO INTEGER NOT NULL, CONSTRAINT PK_ITEM PRIMARY KEY (CODIGO))");
        outra = tdb.connect();
    }
    // The transaction the read ran in.
    std::string transacaoDaLeitura() {
        return db::asString(
            c->scalar("SELECT RDB$GET_CONTEXT('SYSTEM', 'TRANSACTION_ID') FROM RDB$DATABASE"));
    }
    std::int64_t itens() { return db::asInt(c->scalar("SELECT COUNT(*) FROM ITEM")); }

    TestDatabase tdb{TestDatabase::Kind::Empty};
    std::unique_ptr<db::Connection> c;
    std::unique_ptr<db::Connection> outra;
};

TEST_F(TransacaoDeLeituraTest, LeiturasDoEscopoDividemUmaTransacaoENestingTerminaNoUltimo) {
    EXPECT_NE(transacaoDaLeitura(), transacaoDaLeitura()); // each read on its own, outside
    std::string dentro;
    {
        db::TransacaoDeLeitura leituras(*c);
        dentro = transacaoDaLeitura();
        EXPECT_EQ(transacaoDaLeitura(), dentro);
        {
            db::TransacaoDeLeitura interna(*c);
            EXPECT_EQ(transacaoDaLeitura(), dentro);
        }
        EXPECT_EQ(transacaoDaLeitura(), dentro); // the inner scope left it open
    }
    EXPECT_NE(transacaoDaLeitura(), dentro);
}

TEST_F(TransacaoDeLeituraTest, LeSempreOQueJaFoiConfirmadoEEscritasContinuamConfirmandoSozinhas) {
    db::TransacaoDeLeitura leituras(*c);
    EXPECT_EQ(itens(), 0);
    outra->execute("INSERT INTO ITEM (CODIGO) VALUES (1)");
    EXPECT_EQ(itens(), 1); // read committed: what another attachment committed meanwhile
    // A write in the scope commits on its own, as before: the other attachment sees it at once.
    EXPECT_EQ(c->execute("INSERT INTO ITEM (CODIGO) VALUES (2)"), 1);
    EXPECT_EQ(db::asInt(outra->scalar("SELECT COUNT(*) FROM ITEM")), 2);
    EXPECT_EQ(itens(), 2);
}

TEST_F(TransacaoDeLeituraTest, TransacaoExplicitaELeituraComBloqueioNaoUsamAComum) {
    db::TransacaoDeLeitura leituras(*c);
    const auto comum = transacaoDaLeitura();
    c->startTransaction();
    c->execute("INSERT INTO ITEM (CODIGO) VALUES (1)");
    EXPECT_EQ(itens(), 1); // reads of the explicit transaction see its own uncommitted row
    EXPECT_NE(transacaoDaLeitura(), comum);
    c->rollback();
    EXPECT_EQ(itens(), 0);
    outra->execute("INSERT INTO ITEM (CODIGO) VALUES (3)");
    // A read-only transaction would refuse the lock.
    db::Query bloqueio(*c);
    bloqueio.setSql("SELECT CODIGO FROM ITEM WHERE CODIGO = 3 WITH LOCK");
    bloqueio.open();
    ASSERT_FALSE(bloqueio.eof());
    EXPECT_NE(bloqueio.cursorTransaction(), c->transacaoLeitura());
    bloqueio.close();
}

TEST_F(TransacaoDeLeituraTest, FimDoEscopoFechaOCursorAindaAberto) {
    outra->execute("INSERT INTO ITEM (CODIGO) VALUES (1)");
    outra->execute("INSERT INTO ITEM (CODIGO) VALUES (2)");
    db::Query q(*c);
    {
        db::TransacaoDeLeitura leituras(*c);
        q.setSql("SELECT CODIGO FROM ITEM ORDER BY CODIGO");
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.cursorTransaction(), c->transacaoLeitura());
    }
    EXPECT_FALSE(q.active());
    EXPECT_EQ(c->transacaoLeitura(), nullptr);
    q.open(); // and it opens again, on a transaction of its own
    EXPECT_EQ(q.field(0).asInt(), 1);
}

} // namespace

namespace {

// An explicit transaction reaches the server with its first statement.
class TransacaoAdiadaTest : public TransacaoDeLeituraTest {};

TEST_F(TransacaoAdiadaTest, SemInstrucaoNaoChegaAoServidorComInstrucaoValeDoInicio) {
    const auto numero = [&] { return std::stoll(transacaoDaLeitura()); };
    const auto antes = numero();
    c->startTransaction();
    EXPECT_TRUE(c->inTransaction());
    c->commit();
    c->startTransaction();
    c->rollback();
    EXPECT_EQ(numero(), antes + 1); // only the reads' own transactions were numbered
    EXPECT_THROW(c->commit(), db::Error);

    c->startTransaction();
    EXPECT_THROW(c->startTransaction(), db::Error);
    c->execute("INSERT INTO ITEM (CODIGO) VALUES (1)");
    EXPECT_EQ(itens(), 1);
    EXPECT_EQ(db::asInt(outra->scalar("SELECT COUNT(*) FROM ITEM")), 0);
    c->rollback();
    EXPECT_EQ(itens(), 0);
    c->startTransaction();
    c->execute("INSERT INTO ITEM (CODIGO) VALUES (2)");
    c->commit();
    EXPECT_EQ(db::asInt(outra->scalar("SELECT COUNT(*) FROM ITEM")), 1);
}

} // namespace

namespace {

// A side transaction on the same attachment holds what it changed against the connection's
// own transactions, and leaves nothing behind.
class TransacaoAvulsaTest : public TransacaoDeLeituraTest {};

TEST_F(TransacaoAvulsaTest, SegueALinhaContraAPropriaConexaoEDesfazAoTerminar) {
    c->execute("INSERT INTO ITEM (CODIGO) VALUES (1)");
    {
        db::TransacaoAvulsa trava(*c, {.wait = false});
        trava.executa("UPDATE ITEM SET CODIGO = 1 WHERE CODIGO = 1");
        c->startTransaction({.wait = false});
        EXPECT_THROW(c->execute("UPDATE ITEM SET CODIGO = 1 WHERE CODIGO = 1"), db::Error);
        c->rollback();
        trava.executa("INSERT INTO ITEM (CODIGO) VALUES (2)");
        EXPECT_EQ(itens(), 1); // uncommitted: not seen outside it
        EXPECT_THROW(trava.executa("UPDATE NADA SET X = 1"), db::Error);
    }
    EXPECT_EQ(itens(), 1);
    c->startTransaction({.wait = false});
    EXPECT_EQ(c->execute("UPDATE ITEM SET CODIGO = 1 WHERE CODIGO = 1"), 1); // free again
    c->commit();
}

} // namespace
