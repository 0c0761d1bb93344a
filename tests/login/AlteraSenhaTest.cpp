/*
 * Tests the logic of the change-password window against a test database: checking the two fields,
 * storing the encoded password for an existing user, a user with no row, and a failed update. The
 * Gravador lists the SQL sent on the connection and ScriptedPrompts lists the messages shown, so
 * each test checks both what reached the database and what the user saw.
 */
#include "login/AlteraSenha.h"
#include "db/Query.h"
#include "login/SenhaUsuario.h"
#include "support/Gravador.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace login {
namespace {

class AlteraSenhaTest : public ::testing::Test {
protected:
    // The SQL is built by concatenation, so the user name must contain no quote; "(sem linha)"
    // stands for a missing row.
    std::string senhaGravada(const std::string& usuario) {
        db::Query q(*conexao_);
        q.setSql("SELECT SENHA FROM CADUSUA WHERE USUARIO = '" + usuario + "'");
        q.open();
        return q.eof() ? "(sem linha)" : q.field("SENHA").asString();
    }
    // The texts of the messages shown so far, in order.
    std::vector<std::string> textos() const {
        std::vector<std::string> out;
        for (const auto& s : prompts_.shown())
            out.push_back(s.text);
        return out;
    }

    testsupport::TestDatabase banco_;
    // banco_ is declared before conexao_, so the database already exists when connect() runs in
    // this initialiser.
    std::unique_ptr<db::Connection> conexao_ = banco_.connect();
    testsupport::ScriptedPrompts prompts_;
};

TEST_F(AlteraSenhaTest, TheChecksOfTheTwoFields) {
    struct Caso {
        std::string nova, confirmacao;
        std::vector<std::string> mensagens;
        std::optional<AlteraSenha::Campo> foco;
        std::string confirmacaoDepois;
    };
    // Each case gives a refused click, the one message shown, the field that gets focus and the
    // confirmation text afterwards; the confirmation ends up empty in every case, including the
    // mismatch "NOVA"/"NOVO".
    const Caso casos[] = {
        {"", "", {"Nova Senha não pode ficar em Branco !!!"}, AlteraSenha::Campo::NovaSenha, ""},
        {"NOVA",
         "",
         {"Senha de Confirmação não pode ficar em Branco !!!"},
         AlteraSenha::Campo::ConfirmaSenha,
         ""},
        {"NOVA",
         "NOVO",
         {"Senha de Confirmação diferente da Nova Senha !!!"},
         AlteraSenha::Campo::ConfirmaSenha,
         ""},
    };
    testsupport::Gravador gravador(*conexao_);
    for (const Caso& caso : casos) {
        // Clearing the prompts per case keeps textos() to this case's messages only.
        prompts_.clear();
        AlteraSenha altera(*conexao_, prompts_, "JOANA");
        altera.NovaSenha.texto = caso.nova;
        altera.ConfirmaSenha.texto = caso.confirmacao;
        EXPECT_FALSE(altera.BtOkClick()) << caso.nova << "/" << caso.confirmacao;
        EXPECT_EQ(textos(), caso.mensagens);
        EXPECT_EQ(altera.foco, caso.foco);
        EXPECT_EQ(altera.ConfirmaSenha.texto, caso.confirmacaoDepois);
    }
    // Refused clicks send no SQL at all, and the stored password keeps the value already in the
    // database.
    EXPECT_TRUE(gravador.textos().empty());
    EXPECT_EQ(senhaGravada("JOANA"), "032032049065078065079074");
}

TEST_F(AlteraSenhaTest, AnExistingUsersPasswordIsStoredInItsForm) {
    testsupport::Gravador gravador(*conexao_);
    AlteraSenha altera(*conexao_, prompts_, "JOANA");
    altera.NovaSenha.texto = "NOVA1";
    altera.ConfirmaSenha.texto = "NOVA1";
    ASSERT_TRUE(altera.BtOkClick());
    EXPECT_EQ(altera.novaSenha(), "NOVA1");
    // The update runs only after the select finds the user; the texts include their CR LF and
    // spacing exactly as sent.
    EXPECT_EQ(gravador.textos(),
              (std::vector<std::string>{"SELECT USUARIO\r\n FROM CADUSUA \r\nWHERE (USUARIO = :PUSUARIO)",
                                        "update CADUSUA set\r\n                    Senha = :PSenha\r\n"
                                        "where USUARIO = :PUsuario"}));
    // The stored text equals codificaSenha of the new password and decodes back to it; no
    // transaction is left open and nothing is shown.
    EXPECT_EQ(senhaGravada("JOANA"), codificaSenha("NOVA1"));
    EXPECT_EQ(decodificaSenha(senhaGravada("JOANA")), "NOVA1");
    EXPECT_FALSE(conexao_->inTransaction());
    EXPECT_TRUE(prompts_.shown().empty());
}

// With no row for the user the click still succeeds and novaSenha() returns the typed text, but no
// command is recorded.
TEST_F(AlteraSenhaTest, AUserWithoutARowStoresNothingAndTheLoginStillGetsThePassword) {
    testsupport::Gravador gravador(*conexao_);
    AlteraSenha altera(*conexao_, prompts_, "NINGUEM");
    altera.NovaSenha.texto = "NOVA1";
    altera.ConfirmaSenha.texto = "NOVA1";
    EXPECT_TRUE(altera.BtOkClick());
    EXPECT_EQ(altera.novaSenha(), "NOVA1");
    EXPECT_TRUE(gravador.comandos().empty());
}

TEST_F(AlteraSenhaTest, AFailedWriteIsRolledBackAndShownAndTheWindowStays) {
    // The exception and the trigger make every update of CADUSUA fail with "senha bloqueada",
    // which drives the write-error path.
    conexao_->execute("CREATE EXCEPTION E_SENHA 'senha bloqueada'");
    conexao_->execute(
        "CREATE TRIGGER CADUSUA_BU_TESTE FOR CADUSUA BEFORE UPDATE AS BEGIN EXCEPTION E_SENHA; END");
    AlteraSenha altera(*conexao_, prompts_, "JOANA");
    altera.NovaSenha.texto = "NOVA1";
    altera.ConfirmaSenha.texto = "NOVA1";
    EXPECT_FALSE(altera.BtOkClick());
    ASSERT_EQ(prompts_.shown().size(), 1u);
    // rfind with position 0 tests for a prefix: the message must start with the fixed text and CR,
    // and it must contain the database's error text. The false return keeps the window open, the
    // transaction is rolled back, and the old password stays.
    EXPECT_EQ(prompts_.shown()[0].text.rfind("Ocorreu um erro ao gravar a nova senha :\r", 0), 0u);
    EXPECT_NE(prompts_.shown()[0].text.find("senha bloqueada"), std::string::npos);
    EXPECT_FALSE(conexao_->inTransaction());
    EXPECT_EQ(senhaGravada("JOANA"), "032032049065078065079074");
}

} // namespace
} // namespace login
