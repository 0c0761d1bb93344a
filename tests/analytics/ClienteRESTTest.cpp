/*
 * Checks the builder and executor without a server or a library. It covers the builder's starting
 * request, the trimming done by its setters, the order of checks in Constroi, and the errors
 * raised by the response getters before Executa.
 */
#include "analytics/ErroREST.h"
#include "analytics/TRESTBuilder.h"

#include <gtest/gtest.h>

namespace {

using analytics::ErroREST;
using analytics::TRESTBuilder;

// Fails if f returns, and compares the whole message text; an exception of another type is not
// caught here.
void esperaErro(const std::function<void()>& f, const std::string& texto) {
    try {
        f();
        ADD_FAILURE() << "expected: " << texto;
    } catch (const ErroREST& e) {
        EXPECT_EQ(e.what(), texto);
    }
}

// A fresh builder has method 0 and body type 0; of the text fields, only the route ("/") and the
// agent ("curl") are filled.
TEST(TRESTBuilderTest, StartsWithRouteSlashAgentCurlAndNoMethodOrBody) {
    const TRESTBuilder b;
    const auto& r = b.requisicao();
    EXPECT_EQ(r.Metodo, 0);
    EXPECT_EQ(r.TipoCorpo, 0);
    EXPECT_EQ(r.Rota, "/");
    EXPECT_EQ(r.Agente, "curl");
    EXPECT_EQ(r.URLBase, "");
    EXPECT_EQ(r.Token, "");
    EXPECT_EQ(r.Consulta, "");
    EXPECT_EQ(r.Corpo, "");
}

TEST(TRESTBuilderTest, SettersChainAndTrimControlCharactersAtBothEnds) {
    TRESTBuilder b;
    b.ComMetodo(2)
        .ComURLBase(" \thttp://servico:8080\r\n")
        .ComRota("  /rotina ")
        .ComConsulta("\x01"
                     "a=1&b=2\x1f")
        .ComToken("  token com espaço  ")
        .ComCorpoJSON("\n{\"a\": 1}\n");
    const auto& r = b.requisicao();
    EXPECT_EQ(r.Metodo, 2);
    EXPECT_EQ(r.URLBase, "http://servico:8080");
    EXPECT_EQ(r.Rota, "/rotina");
    EXPECT_EQ(r.Consulta, "a=1&b=2");
    // Trimming takes spaces, tabs, CR, LF, 0x01 and 0x1f off both ends but keeps inner spaces.
    EXPECT_EQ(r.Token, "token com espaço");
    EXPECT_EQ(r.Corpo, "{\"a\": 1}");
    EXPECT_EQ(r.TipoCorpo, 2);

    // SemCorpo empties the body and also puts the body type back to 0.
    b.SemCorpo();
    EXPECT_EQ(b.requisicao().Corpo, "");
    EXPECT_EQ(b.requisicao().TipoCorpo, 0);
}

TEST(TRESTExecutorTest, CreationChecksAddressThenRouteThenMethod) {
    // With no address, the empty route is not reported: the address is checked first.
    esperaErro([] { TRESTBuilder().ComRota("").Constroi(); }, "URL base da requisição não foi informada.");
    // An address of blanks counts as missing even though a method is set.
    esperaErro([] { TRESTBuilder().ComURLBase("   ").ComMetodo(2).Constroi(); },
               "URL base da requisição não foi informada.");
    esperaErro([] { TRESTBuilder().ComURLBase("http://x").ComRota(" ").Constroi(); },
               "Rota da requisição não foi informado.");
    // The default method 0 counts as not given.
    esperaErro([] { TRESTBuilder().ComURLBase("http://x").Constroi(); },
               "Tipo da requisição não foi informado.");
    EXPECT_NE(TRESTBuilder().ComURLBase("http://x").ComMetodo(1).Constroi(), nullptr);
}

TEST(TRESTExecutorTest, ResponseGettersBeforeExecutaRaise) {
    const auto executor = TRESTBuilder().ComURLBase("http://x").ComMetodo(1).Constroi();
    // Each getter names itself in its error, and none of them runs before Executa.
    esperaErro([&] { executor->CodigoResposta(); },
               "Erro ao requisitar código da resposta REST: a requisição não foi executada.");
    esperaErro([&] { executor->CorpoResposta(); },
               "Erro ao requisitar corpo da resposta REST: a requisição não foi executada.");
    esperaErro([&] { executor->TipoCorpoResposta(); },
               "Erro ao requisitar tipo do corpo da resposta REST: a requisição não foi executada.");
}

} // namespace
