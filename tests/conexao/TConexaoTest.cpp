/*
 * Tests the process-wide TConexao instance against a real, empty database. Each test starts and
 * ends with a reset instance, creates an ITEM table, and writes a Caminho.ini beside the
 * executable whose DATABASENF section names that database and carries encoded credentials. The
 * three QUORVAN environment variables are removed for the duration of each test and put back
 * afterwards. The tests check that one connection is shared and reopened with the settings read
 * when it was first made, that connection failures reach the caller and the log translated, and
 * how starting and committing a transaction behave on the shared connection or on one passed in.
 */
#include "conexao/TConexao.h"

#include "LogDoProcesso.h"
#include "MensagensErroBanco.h"
#include "support/BesideExecutable.h"
#include "VariavelAmbiente.h"
#include "base/CriptografiaUtil.h"
#include "conexao/ErroConexao.h"
#include "db/Error.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace conexao::teste {
namespace {


using ::testing::HasSubstr;
using ::testing::StartsWith;
using testsupport::TestDatabase;

// Prefix of every communication failure; the translated server message follows the \r.
const std::string FalhaDeComunicacao = "Ocorreu um erro ao tentar comunicar com o banco de dados.\rMotivo: ";
// The sender's name padded to 32 characters, as the log writes it.
const std::string LinhaDeErro = "ERRO : [TConexao                        ] ";

class TConexaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops any instance a previous test left, so the first GetConexao in each test has to
        // read the settings again.
        TConexao::ResetInstancia();
        banco_.connect()->execute("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10))");
        // Written after the table exists, so the connection the test opens sees ITEM.
        apontaPara(banco_.path().string());
    }
    void TearDown() override { TConexao::ResetInstancia(); }

    // Credentials go in encoded with base::Codifica(value, 32); UmaConexaoAbertaPorProcesso checks
    // that the decoded SYSDBA and masterkey reach the connection parameters.
    void apontaPara(const std::string& local) const {
        pasta_.escreve("Caminho.ini", "[DATABASENF]\r\nCaminho=" + local +
                                          "\r\nUsuario=" + base::Codifica("SYSDBA", 32) +
                                          "\r\nSenha=" + base::Codifica("masterkey", 32) + "\r\n");
    }

    // Returns what() of the ErroConexao the action throws; any other exception escapes and fails
    // the test. When nothing is thrown it records a non-fatal failure and returns an empty string,
    // so the caller's comparison fails too.
    template <typename Acao> static std::string falhaDe(Acao acao) {
        try {
            acao();
        } catch (const ErroConexao& e) {
            return e.what();
        }
        ADD_FAILURE() << "no ErroConexao";
        return {};
    }

    // Counts through a fresh connection, so rows still inside an uncommitted transaction are not
    // seen.
    std::int64_t itens() const { return db::asInt(banco_.connect()->scalar("SELECT COUNT(*) FROM ITEM")); }

    testsupport::BesideExecutable pasta_;
    // Constructed with no value, so each variable is unset while the fixture lives and restored by
    // its destructor.
    VariavelAmbiente caminho_{"CAMINHOBANCOQUORVAN", std::nullopt};
    VariavelAmbiente usuario_{"USUARIOBANCOQUORVAN", std::nullopt};
    VariavelAmbiente senha_{"SENHABANCOQUORVAN", std::nullopt};
    TestDatabase banco_{TestDatabase::Kind::Empty};
};

TEST_F(TConexaoTest, UmaConexaoAbertaPorProcesso) {
    db::Connection& conexao = TConexao::Instancia().GetConexao();
    EXPECT_TRUE(conexao.connected());
    EXPECT_EQ(conexao.params().database, banco_.path().string());
    EXPECT_EQ(conexao.params().user, "SYSDBA");
    EXPECT_EQ(conexao.params().password, "masterkey");
    // Two calls give the same object, and the second GetConexao hands back the very connection
    // already open.
    EXPECT_EQ(&TConexao::Instancia(), &TConexao::Instancia());
    EXPECT_EQ(&TConexao::Instancia().GetConexao(), &conexao);
}

TEST_F(TConexaoTest, ReabreAConexaoFechadaComOsMesmosDados) {
    db::Connection& conexao = TConexao::Instancia().GetConexao();
    conexao.close();
    // Settings are read when the connection is made, not when it is reopened.
    apontaPara((pasta_ / "outro.fdb").string());

    // The same object is reopened; the database named in the rewritten file is ignored.
    EXPECT_EQ(&TConexao::Instancia().GetConexao(), &conexao);
    EXPECT_TRUE(conexao.connected());
    EXPECT_EQ(conexao.params().database, banco_.path().string());
    EXPECT_EQ(db::asInt(conexao.scalar("SELECT COUNT(*) FROM ITEM")), 0);
}

TEST_F(TConexaoTest, FalhaAoConectarVaiAoLogTraduzida) {
    apontaPara((pasta_ / "nao-existe.fdb").string());
    // The translated message follows the communication prefix exactly, with nothing else appended.
    EXPECT_EQ(falhaDe([] { TConexao::Instancia().GetConexao(); }),
              FalhaDeComunicacao + std::string(MsgArquivoNaoAbre));
    EXPECT_THAT(conteudoDoLog(), HasSubstr(LinhaDeErro + std::string(MsgArquivoNaoAbre) + "\r\n"));

    // Nothing of the failed attempt is kept: the next request looks for the settings again.
    apontaPara(banco_.path().string());
    // Succeeds because the failed attempt left no instance state pointing at the missing file.
    EXPECT_TRUE(TConexao::Instancia().GetConexao().connected());
}

TEST_F(TConexaoTest, FalhaAoReabrirVaiAoLogTraduzida) {
    db::Connection& conexao = TConexao::Instancia().GetConexao();
    conexao.close();
    // Moving the file away makes the reopen fail the same way a missing database does.
    std::filesystem::rename(banco_.path(), pasta_ / "movido.fdb");

    const std::string falha = falhaDe([] { TConexao::Instancia().GetConexao(); });
    // Put back right after the attempt, before any check, so the database is in place for the rest
    // of the test and its cleanup whatever the checks find.
    std::filesystem::rename(pasta_ / "movido.fdb", banco_.path());
    EXPECT_EQ(falha, FalhaDeComunicacao + std::string(MsgArquivoNaoAbre));
    EXPECT_THAT(conteudoDoLog(), HasSubstr(LinhaDeErro + std::string(MsgArquivoNaoAbre) + "\r\n"));
}

// The expected reason is taken from DecodificaDecimal itself on the same bad password, so the test
// does not depend on that text; the ASSERT guards that the call really threw. The expected message
// carries the connect prefix and not the communication prefix.
TEST_F(TConexaoTest, FalhaNaBuscaDosDadosPassaComoVeio) {
    pasta_.escreve("QuorvanCheckout.ini",
                   "[CONEXAO]\r\nCaminho=" + banco_.path().string() + "\r\nSenha=senha\r\n");
    std::string motivo;
    try {
        base::DecodificaDecimal("senha", 1);
    } catch (const base::ConversionError& e) {
        motivo = e.what();
    }
    ASSERT_FALSE(motivo.empty());
    // Not translated, not wrapped again, not a connection failure.
    EXPECT_EQ(falhaDe([] { TConexao::Instancia().GetConexao(); }),
              "Não foi possível conectar ao banco de dados. \r" + motivo);
}

// Inserts go through the shared connection: key 1, then 11, 17 and 9 from ids 1, 7 and -1. None of
// them is visible from another connection until the commit, after which there are 4 rows.
TEST_F(TConexaoTest, IniciaTransacaoJuntaSeATransacaoAberta) {
    TConexao& conexao = TConexao::Instancia();
    conexao.IniciaTransacaoConexao(1);
    db::Connection& banco = conexao.GetConexao();
    ASSERT_TRUE(banco.inTransaction());
    banco.execute("INSERT INTO ITEM VALUES (1, \"um\")");

    // Same id, another id, a negative id: the open transaction goes on.
    for (const int id : {1, 7, -1}) {
        conexao.IniciaTransacaoConexao(id);
        banco.execute("INSERT INTO ITEM VALUES (" + std::to_string(id + 10) + ", \"mais\")");
    }
    EXPECT_EQ(itens(), 0);

    conexao.ConfirmaTransacaoConexao();
    EXPECT_FALSE(banco.inTransaction());
    EXPECT_EQ(itens(), 4);
}

TEST_F(TConexaoTest, TransacaoEmConexaoInformada) {
    auto outra = banco_.connect();
    // An empty Caminho.ini would make any attempt to create the shared connection fail.
    pasta_.escreve("Caminho.ini", "");
    // The shared connection is neither needed nor made: its settings would fail.
    TConexao::Instancia().IniciaTransacaoConexao(1, outra.get());
    ASSERT_TRUE(outra->inTransaction());
    outra->execute("INSERT INTO ITEM VALUES (1, \"um\")");
    TConexao::Instancia().ConfirmaTransacaoConexao(outra.get());
    EXPECT_FALSE(outra->inTransaction());
    EXPECT_EQ(itens(), 1);
}

TEST_F(TConexaoTest, ConfirmaSemTransacaoNaoFazNada) {
    // Without the file the shared connection cannot be made.
    std::filesystem::remove(pasta_ / "Caminho.ini");
    // No connection yet, and none can be made: nothing to commit, nothing fails.
    EXPECT_NO_THROW(TConexao::Instancia().ConfirmaTransacaoConexao());

    apontaPara(banco_.path().string());
    db::Connection& banco = TConexao::Instancia().GetConexao();
    // A second commit with no open transaction is also accepted and starts none.
    EXPECT_NO_THROW(TConexao::Instancia().ConfirmaTransacaoConexao());
    EXPECT_FALSE(banco.inTransaction());
}

TEST_F(TConexaoTest, FalhaAoIniciarTransacao) {
    std::filesystem::remove(pasta_ / "Caminho.ini");
    // Three layers of message, each prefix ending in " \r": starting the transaction, connecting,
    // and the alias missing from aliases.ini beside the executable.
    EXPECT_EQ(falhaDe([] { TConexao::Instancia().IniciaTransacaoConexao(1); }),
              "Não foi possível iniciar a transação. \rNão foi possível conectar ao banco de dados. \rAlias "
              "'QUORVAN' "
              "não encontrado no arquivo " +
                  (pasta_ / "aliases.ini").string() + ".");
}

TEST_F(TConexaoTest, FalhaAoConfirmarTransacao) {
    TConexao& conexao = TConexao::Instancia();
    db::Connection& banco = conexao.GetConexao();
    // Committed outside any transaction, so the NULL row is already stored when the column is
    // later made NOT NULL.
    banco.execute("INSERT INTO ITEM VALUES (1, NULL)");
    conexao.IniciaTransacaoConexao(1);
    // The engine checks this change only when the transaction commits.
    banco.execute("ALTER TABLE ITEM ALTER NOME SET NOT NULL");
    // The confirm prefix is followed by the server's own text, checked only by its "NULLs present"
    // part.
    EXPECT_THAT(falhaDe([&] { conexao.ConfirmaTransacaoConexao(); }),
                AllOf(StartsWith("Não foi possível confirmar a transação. \r"), HasSubstr("NULLs present")));
}

} // namespace
} // namespace conexao::teste
