#include "conexao/TraduzErroBanco.h"

#include "MensagensErroBanco.h"
#include "db/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

// The server's own messages, produced by a real database, against their translation.
namespace conexao::teste {
namespace {

using testsupport::TestDatabase;

std::string erroDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const db::Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "the server accepted it";
    return {};
}

class TraduzErroBancoServidorTest : public ::testing::Test {
protected:
    void SetUp() override {
        conexao_->execute("CREATE TABLE PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(5) NOT NULL, "
                          "IDADE INTEGER)");
        conexao_->execute("CREATE TABLE VENDA (ID INTEGER NOT NULL PRIMARY KEY, PESSOA INTEGER REFERENCES "
                          "PESSOA (ID))");
        conexao_->execute("INSERT INTO PESSOA VALUES (1, \"Ana\", 30)");
    }

    TestDatabase banco_{TestDatabase::Kind::Empty};
    std::unique_ptr<db::Connection> conexao_ = banco_.connect();
};

TEST_F(TraduzErroBancoServidorTest, ErrosDeComando) {
    const struct {
        std::string sql;
        std::string esperado;
    } casos[] = {
        {"INSERT INTO PESSOA VALUES (1, \"Bia\", 20)", std::string(MsgDuplicado)},
        // Firebird 3 names the column with its table, both quoted.
        {"INSERT INTO PESSOA VALUES (2, NULL, 20)", MsgCampoInvalido("\"PESSOA\".\"NOME\"")},
        {"UPDATE PESSOA SET NOME = NULL", MsgCampoInvalido("\"PESSOA\".\"NOME\"")},
        {"UPDATE NAOEXISTE SET NOME = NULL", std::string(MsgEstruturaIncorreta)},
        {"UPDATE PESSOA SET NAOEXISTE = 1", std::string(MsgCampoNaoExiste)},
        {"INSERT INTO VENDA VALUES (1, 99)", std::string(MsgEstruturaIncorreta)},
        {"UPDATE PESSOA SET NOME = \"Maria Clara\"", std::string(MsgTamanhoExcedido)},
        {"UPDATE PESSOA SET IDADE = \"trinta\"", std::string(MsgErroDeConversao)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sql);
        EXPECT_EQ(TraduzErroBanco(erroDe([&] { conexao_->execute(caso.sql); })), caso.esperado);
    }
}

TEST_F(TraduzErroBancoServidorTest, ConflitosSemEspera) {
    conexao_->startTransaction();
    conexao_->execute("UPDATE PESSOA SET IDADE = 31 WHERE ID = 1");
    auto outra = banco_.connect();

    // A table in use by another attachment cannot be dropped by a transaction that does not wait.
    outra->startTransaction(db::TransactionOptions{.wait = false});
    outra->execute("DROP TABLE VENDA");
    EXPECT_EQ(TraduzErroBanco(erroDe([&] { outra->commit(); })), MsgConflitoDeBloqueio);
    outra->rollback();

    // Firebird 3 reports a row conflict without the lock-conflict line that 2.x put first; no
    // marker matches, so the server's text reaches the user as it is.
    outra->startTransaction(db::TransactionOptions{.wait = false});
    const std::string conflito = erroDe([&] { outra->execute("UPDATE PESSOA SET IDADE = 32 WHERE ID = 1"); });
    EXPECT_NE(conflito.find("update conflicts with concurrent update"), std::string::npos) << conflito;
    EXPECT_EQ(TraduzErroBanco(conflito), conflito);
}

TEST_F(TraduzErroBancoServidorTest, BancoQueNaoAbre) {
    const auto lixo = banco_.dir() / "lixo.fdb";
    testsupport::writeFile(lixo, std::string(16384, 'x'));
    const auto abre = [](const std::string& local) {
        return erroDe([&] { db::Connection(db::ConnectionParams{local, "SYSDBA", "masterkey"}).open(); });
    };

    EXPECT_EQ(TraduzErroBanco(abre((banco_.dir() / "nao-existe.fdb").string())), MsgArquivoNaoAbre);
    // Nothing listens on port 1 of this machine.
    EXPECT_EQ(TraduzErroBanco(abre("localhost/1:" + banco_.path().string())), MsgRedeInacessivel);
    // A message the list does not know reaches the user as the server gave it.
    const std::string invalido = abre(lixo.string());
    EXPECT_NE(invalido.find("is not a valid database"), std::string::npos) << invalido;
    EXPECT_EQ(TraduzErroBanco(invalido), invalido);
}

} // namespace
} // namespace conexao::teste
