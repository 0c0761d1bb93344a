/*
 * Tests the DAO over the PARADIV parameter table against a fresh test database. Reads by key
 * return the stored text or integer, and an absent key yields an empty record rather than an
 * error. Each integer write goes out as one UPDATE OR INSERT, and a database failure reaches the
 * caller wrapped in the DAO's sentence with the server's reason appended.
 */
#include "login/TParaDivDao.h"
#include "FalhaDe.h"
#include "db/Query.h"
#include "support/Gravador.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace login::teste {
namespace {

class TParaDivDaoTest : public ::testing::Test {
protected:
    testsupport::TestDatabase banco_;
    std::unique_ptr<db::Connection> conexao_ = banco_.connect();
    TParaDivDao dao_{*conexao_};
};

TEST_F(TParaDivDaoTest, ReadsByKeyAndAnAbsentRowReadsEmpty) {
    EXPECT_EQ(dao_.texto("LINKINFORMACOESQUORVAN"), "https://suporte.example.com.br/requisitos-tecnicos.pdf");
    EXPECT_EQ(dao_.inteiro("DIAS_RETENCAO_BACKUP"), 7);
    const TParaDiv ausente = dao_.busca("NAO_EXISTE");
    EXPECT_EQ(ausente.CampoString, "");
    EXPECT_EQ(ausente.CampoInteger, 0);
    EXPECT_TRUE(db::isNull(ausente.CampoDate));
}

TEST_F(TParaDivDaoTest, AnIntegerIsWrittenWholeInsertedOrUpdated) {
    testsupport::Gravador gravador(*conexao_);
    dao_.gravaInteiro("ATUALIZANDO_BD", 0);
    dao_.gravaInteiro("NOVO_PARAMETRO", 3);
    ASSERT_EQ(gravador.textos().size(), 2u);
    // rfind at position 0 is a prefix test: the first recorded statement must begin with UPDATE OR
    // INSERT, and two recorded texts mean one statement per write.
    EXPECT_EQ(gravador.textos()[0].rfind("UPDATE OR INSERT INTO PARADIV", 0), 0u);
    const TParaDiv novo = dao_.busca("NOVO_PARAMETRO");
    EXPECT_EQ(novo.Tipo, "I");
    EXPECT_EQ(novo.CampoInteger, 3);
    EXPECT_EQ(novo.CampoString, "");
    EXPECT_EQ(novo.CampoFloat, 0);
    EXPECT_EQ(dao_.busca("ATUALIZANDO_BD").CampoInteger, 0);
}

TEST_F(TParaDivDaoTest, AFailedWriteSaysWhichWriterFailedAndWhy) {
    conexao_->execute("CREATE EXCEPTION E_PARADIV 'parametro bloqueado'");
    conexao_->execute(
        "CREATE TRIGGER PARADIV_TESTE FOR PARADIV BEFORE UPDATE AS BEGIN EXCEPTION E_PARADIV; END");
    // The trigger raises on every UPDATE of PARADIV, so the write fails inside the database and
    // the DAO's wrapping of that failure is what gets checked.
    const std::string falha = falhaDe([&] { dao_.gravaInteiro("ATUALIZANDO_BD", 0); });
    EXPECT_EQ(
        falha.rfind("Ocorreu um erro ao tentar inserir ou atualizar os dados da TParaDivDao.\rMotivo: ", 0),
        0u)
        << falha;
    EXPECT_NE(falha.find("parametro bloqueado"), std::string::npos) << falha;
}

} // namespace
} // namespace login::teste
