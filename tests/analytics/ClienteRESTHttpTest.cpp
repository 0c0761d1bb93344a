/*
 * Runs built executors against a local HTTP server, with the library put in place before each
 * test. The tests check the request the server receives, the response the executor keeps, the
 * range of codes flagged as an error, and an unreachable server.
 */
#include "analytics/TRESTBuilder.h"
#include "support/PastaComBiblioteca.h"
#include "support/ServidorHttp.h"

#include <gtest/gtest.h>

namespace {

using analytics::TRESTBuilder;

class ClienteRESTHttpTest : public ::testing::Test {
protected:
    void SetUp() override { biblioteca.poe(); }

    testsupport::PastaComBiblioteca biblioteca;
    testsupport::ServidorHttp servidor;
};

TEST_F(ClienteRESTHttpTest, ExecutaSendsTheRequestAndKeepsTheResponse) {
    // The padded token arrives trimmed as "Bearer abc123", the query follows the route after '?',
    // and the agent is the builder's default "curl".
    auto executor = TRESTBuilder()
                        .ComMetodo(1)
                        .ComURLBase(servidor.url())
                        .ComRota("/consulta")
                        .ComConsulta("chave=35250112345678000190&ambiente=2")
                        .ComToken("  abc123  ")
                        .Constroi();
    executor->Executa();
    EXPECT_EQ(executor->CodigoResposta(), 200);
    // 2 is also the TipoCorpo the builder sets for a JSON body.
    EXPECT_EQ(executor->TipoCorpoResposta(), 2);
    EXPECT_EQ(executor->CorpoResposta(), R"({"ok": true})");
    EXPECT_FALSE(executor->ErroResposta());

    const auto recebidas = servidor.requisicoes();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].metodo, "GET");
    EXPECT_EQ(recebidas[0].alvo, "/consulta?chave=35250112345678000190&ambiente=2");
    EXPECT_EQ(recebidas[0].cabecalho("authorization"), "Bearer abc123");
    EXPECT_EQ(recebidas[0].cabecalho("user-agent"), "curl");
}

// A final answer of 199 is not a complete HTTP exchange: the transport gives status 0, an error
// all the same.
TEST_F(ClienteRESTHttpTest, ErroRespostaOutsideTwoHundredToThreeNinetyNine) {
    const struct {
        int status;
        bool erro;
    } casos[] = {{200, false}, {204, false}, {399, false}, {400, true}, {500, true}, {199, true}};
    for (const auto& caso : casos) {
        auto executor = TRESTBuilder()
                            .ComMetodo(1)
                            .ComURLBase(servidor.url())
                            .ComRota("/status/" + std::to_string(caso.status))
                            .Constroi();
        executor->Executa();
        EXPECT_EQ(executor->ErroResposta(), caso.erro) << caso.status;
    }
}

TEST_F(ClienteRESTHttpTest, AServerThatIsDownIsAnErrorResponseNotAnException) {
    // Taken before stopping, so the executor targets a port where nothing listens any more.
    const std::string endereco = servidor.url();
    servidor.para();
    auto executor = TRESTBuilder().ComMetodo(2).ComURLBase(endereco).ComCorpoJSON("{}").Constroi();
    // Transport failure is reported through the response (code 0, empty body, error flag), not
    // thrown.
    EXPECT_NO_THROW(executor->Executa());
    EXPECT_EQ(executor->CodigoResposta(), 0);
    EXPECT_EQ(executor->CorpoResposta(), "");
    EXPECT_TRUE(executor->ErroResposta());
}

} // namespace
