/*
 * Checks the session object that holds the logged-in branch, the logged-in user and the branch
 * list, against a seeded business database. Setters look the row up by code or name, and a code
 * with no row leaves the getter throwing its own message. When a load fails, the setter wraps the
 * database text under two sentences of its own. It keeps the user held before, but the branch and
 * the list are dropped. The server clock is read on its own, and a database path that cannot be
 * opened surfaces as a session error whose cause is a connection error.
 */
#include "login/TSessao.h"
#include "BancoDoNegocio.h"
#include "FalhaDe.h"
#include "base/ComContexto.h"
#include "conexao/ErroConexao.h"
#include "conexao/TConexao.h"
#include "login/Erro.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace login::teste {
namespace {

class TSessaoTest : public ::testing::Test {
protected:
    BancoDoNegocio banco_;
    TSessao sessao_;
};

TEST_F(TSessaoTest, HoldsTheLoggedInBranchUserAndBranchList) {
    sessao_.setFilialLogada("02");
    sessao_.carregaFiliais();
    sessao_.setUsuarioLogado("MARCOS");

    EXPECT_EQ(sessao_.getFilialLogada().Nomeempresa, "Filial Goiânia");
    ASSERT_TRUE(sessao_.getFiliais());
    EXPECT_EQ(sessao_.getFiliais()->size(), 3u);
    EXPECT_EQ(sessao_.getFiliais()->front().Codempresa, "01");
    EXPECT_EQ(sessao_.getUsuarioLogado().Nome, "Marcos Antônio Ribeiro");

    // A code or name without a row leaves nothing held.
    sessao_.setFilialLogada("99");
    sessao_.setUsuarioLogado("NINGUEM");
    EXPECT_EQ(falhaDe([&] { sessao_.getFilialLogada(); }), "Filial Logada não definida.");
    EXPECT_EQ(falhaDe([&] { sessao_.getUsuarioLogado(); }), "Usuário logado não definido.");
}

TEST_F(TSessaoTest, WrapsLoadFailuresWithItsOwnSentence) {
    sessao_.setUsuarioLogado("JOANA");
    sessao_.setFilialLogada("01");
    sessao_.carregaFiliais();
    // Dropping CARGO and SIGLA makes the next user, branch and list loads fail with a
    // missing-field error that names those columns.
    banco_.executa({"ALTER TABLE CADUSUA DROP CARGO", "ALTER TABLE FILIAIS DROP SIGLA"});
    // Statements the shared connection prepared before still describe the old tables; a new
    // attachment sees the change.
    conexao::TConexao::Instancia().GetConexao().close();

    EXPECT_EQ(falhaDe([&] { sessao_.setUsuarioLogado("TUTOR"); }),
              "Falha ao definir usuário logado.\r\nFalha ao buscar dados do usuário \"TUTOR\".\r\n"
              "Campo 'Cargo' não encontrado");
    // The user held before stays; the branch and the list were let go before the load.
    EXPECT_EQ(sessao_.getUsuarioLogado().Usuario, "JOANA");

    EXPECT_EQ(falhaDe([&] { sessao_.setFilialLogada("02"); }),
              "Falha ao definir a filial logada.\r\nFalha ao buscar dados da Filial \"02\".\r\n"
              "Campo 'SIGLA' não encontrado");
    EXPECT_EQ(falhaDe([&] { sessao_.getFilialLogada(); }), "Filial Logada não definida.");

    EXPECT_EQ(falhaDe([&] { sessao_.carregaFiliais(); }),
              "Falha ao definir a coleção de filial.\r\nFalha ao buscar lista de filiais.\r\n"
              "Campo 'SIGLA' não encontrado");
    EXPECT_FALSE(sessao_.getFiliais());
}

TEST_F(TSessaoTest, ReadsTheServerClock) {
    // The embedded server shares this machine's clock (the server keeps milliseconds).
    db::Timestamp antes = db::Timestamp::now();
    // Zeroing the fraction drops the sub-second digits the server may truncate, so a server value
    // read a moment later cannot sort below the start.
    antes.fraction = 0;
    const db::Timestamp servidor = TSessao::getDataHoraServidor();
    const db::Timestamp depois = db::Timestamp::now();
    EXPECT_LE(antes, servidor);
    EXPECT_LE(servidor, depois);
}

TEST_F(TSessaoTest, AServerClockItCannotReachFailsWithItsText) {
    // The variable redirects the database path to a file that does not exist in the test
    // database's folder, so the clock query cannot connect.
    conexao::teste::VariavelAmbiente outroBanco("CAMINHOBANCOQUORVAN",
                                                (banco_.banco().dir() / "nada.fdb").string());
    try {
        TSessao::getDataHoraServidor();
        FAIL() << "no error";
    } catch (const Erro& e) {
        EXPECT_STREQ(e.what(), "Falha ao buscar data/hora do servidor.");
        EXPECT_TRUE(base::causa<conexao::ErroConexao>(e));
    }
}

} // namespace
} // namespace login::teste
