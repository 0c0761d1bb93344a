/*
 * Tests loading a CADUSUA row into TCadusua, directly through TCadusuaDao on a connection to the
 * fixture database and through the TUsuarioBO singleton. BancoDoNegocio provides a database with
 * seeded users such as JOANA, PRIMUS and MARCOS; tests change rows or drop columns with executa
 * before reading. Gravador records the text of each statement run, so the exact SQL, spaces
 * included, is checked. Failures in the business object come as login::Erro, whose message opens
 * with a sentence naming the user and which keeps the db::Error as its cause.
 */
#include "BancoDoNegocio.h"
#include "FalhaDe.h"
#include "base/ComContexto.h"
#include "db/Error.h"
#include "login/Erro.h"
#include "login/SenhaUsuario.h"
#include "login/TCadusuaDao.h"
#include "login/TUsuarioBO.h"
#include "support/Gravador.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace login::teste {
namespace {

// gtest builds the fixture anew for each test, so banco_ and any columns a test drops belong to
// that test alone.
class TCadusuaTest : public ::testing::Test {
protected:
    // Opens a connection for a single lookup; the result is empty when the user has no row.
    std::optional<TCadusua> busca(const std::string& usuario) {
        auto conexao = banco_.banco().connect();
        return TCadusuaDao(*conexao).busca(usuario);
    }

    BancoDoNegocio banco_;
};

TEST_F(TCadusuaTest, LoadsEveryKindOfColumnWithItsOwnStatement) {
    auto conexao = banco_.banco().connect();
    // The recorder is attached before the lookup, so the only statement it sees is the one select,
    // with its inner spaces kept exactly.
    testsupport::Gravador gravador(*conexao);
    const std::optional<TCadusua> joana = TCadusuaDao(*conexao).busca("JOANA");

    EXPECT_EQ(gravador.textos(),
              std::vector<std::string>{"SELECT * FROM CADUSUA      WHERE USUARIO = :USUARIO "});
    ASSERT_TRUE(joana);
    EXPECT_EQ(joana->Usuario, "JOANA");
    EXPECT_EQ(joana->Nome, "Joana D'Arc Conceição");
    EXPECT_EQ(joana->Impressora, "\\\\servidor\\laser01");
    // A NULL text column reads as an empty string.
    EXPECT_EQ(joana->Codempresa, ""); // NULL
    EXPECT_EQ(joana->Percmaxdescliq, 2.5);
    EXPECT_EQ(joana->Prazomediomax, 60);
    EXPECT_EQ(joana->Tempoocioso, 10);
    EXPECT_EQ(joana->Version, (db::Timestamp{2025, 10, 2, 14, 30, 0}));
    EXPECT_EQ(joana->PercMaxDescCheckout, 5.0);
    EXPECT_EQ(joana->TpLancBancario, "DEP;TRF");
    // Stored values replace the defaults, also where the default is 1 or true.
    EXPECT_EQ(joana->ImprimeRelOutrasFiliais, 0);
    EXPECT_FALSE(joana->ConsultaPedidosNaoFaturados);
    EXPECT_TRUE(joana->ConsultaPedidosFaturados);
    EXPECT_TRUE(joana->FaturarDAV);
    // Only 1 reads as true, so a stored 2 gives false; see BooleansAreTrueOnlyForOne.
    EXPECT_FALSE(joana->PesqClienteCPFCNPJ); // holds 2
    // The column holds the encoded form, so the test decodes it before comparing.
    EXPECT_EQ(decodificaSenha(joana->Senha), "JOANA1");

    // A user with no row gives an empty optional, not an exception.
    EXPECT_FALSE(TCadusuaDao(*conexao).busca("NINGUEM"));
}

TEST_F(TCadusuaTest, TrimsTheUserNameAndKeepsOtherTextsAsStored) {
    // Both the user name and Nome are stored with extra spaces, to show which of the two gets
    // trimmed.
    banco_.executa({"INSERT INTO CADUSUA (USUARIO, SENHA, NOME, CARGO, VERSION) "
                    "VALUES ('ANA   ', '032032032032032065078065', ' Ana Lúcia  ', 'Caixa', '2025-01-01')"});
    // Searching with the padded name still finds the row; Usuario comes back as "ANA", while Nome
    // keeps its spaces.
    const std::optional<TCadusua> ana = busca("ANA   ");
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->Usuario, "ANA");
    EXPECT_EQ(ana->Nome, " Ana Lúcia  ");
    EXPECT_EQ(ana->Codempresa, "");
}

TEST_F(TCadusuaTest, BooleansAreTrueOnlyForOne) {
    // "NULL" is put into the SQL as it is, so it sets the column to SQL NULL, which also reads as
    // false.
    const std::vector<std::pair<std::string, bool>> casos = {
        {"1", true}, {"2", false}, {"0", false}, {"NULL", false}};
    for (const auto& [valor, esperado] : casos) {
        banco_.executa({"UPDATE CADUSUA SET EXCLUIRITEMDAV = " + valor +
                        ", INFORMATAXAJUROSPREVENDA = " + valor + " WHERE USUARIO = 'PRIMUS'"});
        const std::optional<TCadusua> primus = busca("PRIMUS");
        ASSERT_TRUE(primus);
        EXPECT_EQ(primus->ExcluirItemDAV, esperado) << valor;
        EXPECT_EQ(primus->InformaTaxaJurosPrevenda, esperado) << valor;
    }
}

TEST_F(TCadusuaTest, AnOlderDatabaseWithoutTheLaterColumnsKeepsTheDefaults) {
    // Dropping all these columns together imitates an older schema. The load must still succeed
    // and leave each matching field at its default.
    const std::vector<std::string> posteriores = {"HABILITAPRECODECUSTOORDPROD",
                                                  "CANCELAFATURAMENTOAPOSPRAZO",
                                                  "IDUSUARIOJAVA",
                                                  "PERMISSAOLISTACLIENTES",
                                                  "NIVELPERMISSAOPESQUISA",
                                                  "PERCMAXDESCCHECKOUT",
                                                  "EXCLUIRITEMDAV",
                                                  "FATURARDAV",
                                                  "GRAVARDAV",
                                                  "PESQCLIENTECPFCNPJ",
                                                  "ALTERAPRECOCUSTOVENDAMANUAL",
                                                  "ALTERATPOIMPOSTOSPREVENDA",
                                                  "BAIXANEGATIVACAOCLIENTE",
                                                  "CONSULTACLIENTEPORCPFCNPJ",
                                                  "LIBERANFDEVOLUCAOCOMDIFERENCA",
                                                  "IMPRIMERELOUTRASFILIAIS",
                                                  "TPLANCBANCARIO",
                                                  "ESTORNAPAGTODIGITAL",
                                                  "BAIXA_CREDITO_FORNECEDOR",
                                                  "ESTORNA_CREDITO_FORNECEDOR",
                                                  "ALTERATIPODOCRECEBERPREVENDA",
                                                  "INFORMATAXAJUROSPREVENDA",
                                                  "ACESSARRENTABILIDADEPREVENDA",
                                                  "CONSULTAPEDIDOSFATURADOS",
                                                  "CONSULTAPEDIDOSNAOFATURADOS",
                                                  "ALERTA_DEVOLUCAO_ENTREGA",
                                                  "EXIBE_STATUS_BACKUPNOW",
                                                  "AGENDAENVIOXML",
                                                  "DISPARAENVIOXML",
                                                  "ALTERAOPERACAOPREVENDA"};
    std::string alteracao = "ALTER TABLE CADUSUA";
    for (const std::string& coluna : posteriores)
        alteracao += (coluna == posteriores.front() ? " DROP " : ", DROP ") + coluna;
    banco_.executa({alteracao});

    const std::optional<TCadusua> joana = busca("JOANA");
    ASSERT_TRUE(joana);
    EXPECT_EQ(joana->Nome, "Joana D'Arc Conceição");
    // The defaults differ by field. ImprimeRelOutrasFiliais is 1 and three flags are true, while
    // the rest are false, zero or empty; these are the reverse of JOANA's stored values in the
    // first test.
    EXPECT_EQ(joana->ImprimeRelOutrasFiliais, 1);
    EXPECT_TRUE(joana->InformaTaxaJurosPrevenda);
    EXPECT_TRUE(joana->ConsultaPedidosFaturados);
    EXPECT_TRUE(joana->ConsultaPedidosNaoFaturados);
    EXPECT_FALSE(joana->ExcluirItemDAV);
    EXPECT_FALSE(joana->FaturarDAV);
    EXPECT_EQ(joana->PermissaoListaClientes, 0);
    EXPECT_EQ(joana->PercMaxDescCheckout, 0.0);
    EXPECT_EQ(joana->TpLancBancario, "");
}

TEST_F(TCadusuaTest, TheBusinessObjectReadsOverTheSharedConnection) {
    const std::optional<TCadusua> marcos = TUsuarioBO::getInstancia().buscaUsuario("MARCOS");
    ASSERT_TRUE(marcos);
    EXPECT_EQ(marcos->Codempresa, "02");
    EXPECT_EQ(marcos->NivelPermissaoPesquisa, 2);
    EXPECT_EQ(marcos->Digital2.substr(0, 5), "ZK10:");
    EXPECT_FALSE(TUsuarioBO::get().buscaUsuario("NINGUEM"));
    // get and getInstancia return the same object.
    EXPECT_EQ(&TUsuarioBO::get(), &TUsuarioBO::getInstancia());
}

TEST_F(TCadusuaTest, AMissingRequiredColumnFailsTheLoadWithTheUserInTheMessage) {
    // LOTACAO is not one of the later columns, so without it the load fails instead of falling
    // back to a default.
    banco_.executa({"ALTER TABLE CADUSUA DROP LOTACAO"});
    try {
        TUsuarioBO::getInstancia().buscaUsuario("PRIMUS");
        FAIL() << "no error";
    } catch (const Erro& e) {
        // The message is the sentence naming the user, CRLF, then the database error, which names
        // the field in mixed case as 'Lotacao'.
        EXPECT_STREQ(e.what(),
                     "Falha ao buscar dados do usuário \"PRIMUS\".\r\nCampo 'Lotacao' não encontrado");
        // base::causa finds the db::Error kept inside the Erro.
        EXPECT_TRUE(base::causa<db::Error>(e));
    }
}

TEST_F(TCadusuaTest, AConnectionThatCannotOpenIsWrappedAlike) {
    // For this test the environment variable points at a file that does not exist in the database
    // directory, so the business object cannot open its connection.
    conexao::teste::VariavelAmbiente outroBanco("CAMINHOBANCOQUORVAN",
                                                (banco_.banco().dir() / "nada.fdb").string());
    const std::string texto = falhaDe([] { TUsuarioBO::getInstancia().buscaUsuario("PRIMUS"); });
    // Only the start is checked: the context sentence, the general connection message and "Motivo:
    // ". The reason after it is not compared.
    EXPECT_THAT(texto,
                ::testing::StartsWith("Falha ao buscar dados do usuário \"PRIMUS\".\r\nOcorreu um erro ao "
                                      "tentar comunicar com o banco de dados.\rMotivo: "));
}

} // namespace
} // namespace login::teste
