/*
 * Tests AbreConexaoCaminhoIni against real test databases, with caminho.ini written into the
 * folder the routine reads it from. The fixture's falha helper runs the routine, expects an
 * ErroConexao and returns its text, and it records a test failure when nothing is thrown. The
 * cases cover a file that gives no location, a location the server cannot open, a valid file that
 * moves an open connection to another database, and credentials typed in clear text. For each
 * outcome the tests also check whether the connection passed in was left open or closed.
 */
#include "conexao/AbreConexaoCaminhoIni.h"

#include "support/BesideExecutable.h"
#include "base/CaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "conexao/ErroConexao.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace conexao::teste {
namespace {


using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using testsupport::TestDatabase;

const std::string SemCaminho =
    "Não foi possível abrir o banco de dados  Erro Encontrado: Caminho do banco de dados "
    "não configurado no arquivo caminho.ini.\r\nEntre em contato com o suporte técnico.";

class AbreConexaoCaminhoIniTest : public ::testing::Test {
protected:
    // Returns the error text, or an empty string after recording a failure, so one check against
    // an exact message covers both "wrong message" and "no error".
    std::string falha(db::Connection& conexao) {
        try {
            AbreConexaoCaminhoIni(conexao);
        } catch (const ErroConexao& e) {
            return e.what();
        }
        ADD_FAILURE() << "AbreConexaoCaminhoIni did not fail";
        return {};
    }

    // The folder where each test writes caminho.ini; banco_ is an empty database that valid files
    // point at.
    testsupport::BesideExecutable pasta_;
    TestDatabase banco_{TestDatabase::Kind::Empty};
};

TEST_F(AbreConexaoCaminhoIniTest, SemLocalDoBanco) {
    // One entry per way of giving no location: no file, an empty file, an empty CAMINHO, a missing
    // CAMINHO, or only a [DATABASENF] section.
    const std::optional<std::string> arquivos[] = {
        std::nullopt, // no caminho.ini at all
        "",
        "[DATABASEESTOQUE]\r\nCAMINHO=\r\nUSUARIO=" + base::Codifica("SYSDBA", 32) + "\r\n",
        "[DATABASEESTOQUE]\r\nUSUARIO=" + base::Codifica("SYSDBA", 32) +
            "\r\nSENHA=" + base::Codifica("x", 32) + "\r\n",
        // The business layer's section is not this routine's.
        "[DATABASENF]\r\nCaminho=" + banco_.path().string() + "\r\n",
    };
    for (const auto& conteudo : arquivos) {
        SCOPED_TRACE(conteudo.value_or("(no file)"));
        // Deletes the file left by the previous iteration, so the nullopt case really runs without
        // any caminho.ini.
        std::filesystem::remove(pasta_ / "caminho.ini");
        if (conteudo)
            pasta_.escreve("caminho.ini", *conteudo);
        // A connection already open stays as it was: it is closed only once there is somewhere to go.
        auto conexao = banco_.connect();
        EXPECT_EQ(falha(*conexao), SemCaminho);
        EXPECT_TRUE(conexao->connected());
    }
}

TEST_F(AbreConexaoCaminhoIniTest, CaminhoErradoDaOErroDoServidorSemTraducao) {
    // A path inside the test folder that is never created, so the server itself refuses to open
    // it.
    const std::string local = (pasta_ / "nao-existe.fdb").string();
    base::gravarCaminhoIni(pasta_ / "caminho.ini", {local, "SYSDBA", "masterkey"});
    auto conexao = banco_.connect();

    const std::string erro = falha(*conexao);
    EXPECT_THAT(erro, StartsWith("Não foi possível abrir o banco de dados " + local + " Erro Encontrado: "));
    EXPECT_THAT(erro, HasSubstr("Error while trying to open file"));
    // Translated user messages contain "inacessível"; its absence shows that the server text is
    // passed through untranslated.
    EXPECT_THAT(erro, Not(HasSubstr("inacessível")));
    EXPECT_FALSE(conexao->connected());
}

TEST_F(AbreConexaoCaminhoIniTest, AbreOBancoDoArquivoNoLugarDoAnterior) {
    // A second database for the connection to start on, so the test can show that the call
    // replaces it rather than reusing it.
    const TestDatabase anterior{TestDatabase::Kind::Empty};
    auto conexao = anterior.connect();
    // The file name is written in upper case, so the routine must find caminho.ini whatever the
    // case of the name.
    base::gravarCaminhoIni(pasta_ / "CAMINHO.INI", {banco_.path().string(), "SYSDBA", "masterkey"});

    AbreConexaoCaminhoIni(*conexao);
    EXPECT_TRUE(conexao->connected());
    EXPECT_EQ(conexao->params().database, banco_.path().string());
    EXPECT_EQ(conexao->params().user, "SYSDBA");
    EXPECT_EQ(conexao->params().password, "masterkey");
    // Dialect 1 and charset WIN1252 appear nowhere in the file; the routine sets them itself.
    EXPECT_EQ(conexao->dialect(), 1);
    EXPECT_EQ(conexao->params().charset, "WIN1252");
}

TEST_F(AbreConexaoCaminhoIniTest, UsuarioDigitadoEmTextoPuroEhRecusadoSemNadaEnviar) {
    pasta_.escreve("caminho.ini", "[DATABASEESTOQUE]\r\nCAMINHO=" + banco_.path().string() +
                                      "\r\nUSUARIO=SYSDBA\r\nSENHA=masterkey\r\n");
    db::Connection conexao;
    // Decoded, a clear text is garbage the server can only refuse with a misleading message:
    // the file is refused before anything is sent, saying how to write it.
    try {
        AbreConexaoCaminhoIni(conexao);
        FAIL() << "sem erro";
    } catch (const ErroConexao& e) {
        const std::string texto = e.what();
        EXPECT_TRUE(texto.starts_with("Não foi possível abrir o banco de dados ")) << texto;
        EXPECT_NE(texto.find("não estão na forma codificada"), std::string::npos) << texto;
        EXPECT_NE(texto.find("integweb write-ini"), std::string::npos) << texto;
    }
    EXPECT_FALSE(conexao.connected());
    // The user stays empty, which shows that the decoded credentials were never placed in the
    // connection's parameters.
    EXPECT_TRUE(conexao.params().user.empty());
}

} // namespace
} // namespace conexao::teste
