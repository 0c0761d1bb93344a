/*
 * Tests the checked transaction routines on a real connection: each one refuses a connection in
 * the wrong state, throwing ErroConexao with a fixed message and leaving the state as found, and
 * otherwise starts, commits or rolls back. Row counts go through a fresh connection, so they show
 * only committed rows.
 */
#include "conexao/TransacaoVerificada.h"

#include "conexao/ErroConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace conexao::teste {
namespace {

using testsupport::TestDatabase;

class TransacaoVerificadaTest : public ::testing::Test {
protected:
    void SetUp() override { conexao_->execute("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY)"); }

    std::int64_t itens() const { return db::asInt(banco_.connect()->scalar("SELECT COUNT(*) FROM ITEM")); }

    TestDatabase banco_{TestDatabase::Kind::Empty};
    std::unique_ptr<db::Connection> conexao_ = banco_.connect();
};

TEST_F(TransacaoVerificadaTest, RecusaOEstadoErrado) {
    const std::string naoFechada = "Detectada falha no controle de transação: Transação não fechada.";
    const std::string naoAberta = "Detectada falha no controle de transação: Transação não aberta.";
    // aberta says whether a transaction is started before the call; only starting needs one to be
    // absent, while commit and rollback need one open.
    const struct {
        bool aberta;
        std::function<void(db::Connection&)> rotina;
        std::string erro;
    } casos[] = {
        {true, IniciaTransacaoVerificada, naoFechada},
        {false, ConfirmaTransacaoVerificada, naoAberta},
        {false, DesfazTransacaoVerificada, naoAberta},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.erro);
        if (caso.aberta)
            conexao_->startTransaction();
        try {
            caso.rotina(*conexao_);
            // Reached only when the routine returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const ErroConexao& e) {
            EXPECT_EQ(e.what(), caso.erro);
        }
        // The transaction found is left alone.
        EXPECT_EQ(conexao_->inTransaction(), caso.aberta);
        // Rolls back the transaction the case opened, so the next case starts with none.
        if (conexao_->inTransaction())
            conexao_->rollback();
    }
}

TEST_F(TransacaoVerificadaTest, ConfirmaEDesfaz) {
    IniciaTransacaoVerificada(*conexao_);
    ASSERT_TRUE(conexao_->inTransaction());
    conexao_->execute("INSERT INTO ITEM VALUES (1)");
    // 0 from the other connection until the commit makes the row visible.
    EXPECT_EQ(itens(), 0);
    ConfirmaTransacaoVerificada(*conexao_);
    EXPECT_FALSE(conexao_->inTransaction());
    EXPECT_EQ(itens(), 1);

    IniciaTransacaoVerificada(*conexao_);
    conexao_->execute("INSERT INTO ITEM VALUES (2)");
    DesfazTransacaoVerificada(*conexao_);
    EXPECT_FALSE(conexao_->inTransaction());
    // Still 1: the rollback discarded row 2.
    EXPECT_EQ(itens(), 1);
}

} // namespace
} // namespace conexao::teste
