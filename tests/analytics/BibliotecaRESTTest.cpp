// The loader keeps the library once it has loaded it, so each of these needs a process of its
// own (CTest runs every test so).
#include "analytics/ErroREST.h"
#include "analytics/TRESTBuilder.h"
#include "analytics/TThreadDataAnalyticsRest.h"
#include "support/PastaComBiblioteca.h"
#include "support/ServidorHttp.h"

#include <gtest/gtest.h>

namespace {

using analytics::TThreadDataAnalyticsRest;
using namespace std::chrono_literals;

// A failed load raises ErroREST with the library's name and leaves the executor not executed, so
// the getters still raise. After pasta.poe() the same executor loads the library and succeeds, so
// the earlier failure was not remembered.
TEST(BibliotecaRESTTest, AMissingLibraryRaisesItsErrorAndIsLookedForAgainNextTime) {
    testsupport::PastaComBiblioteca pasta;
    testsupport::ServidorHttp servidor;
    // Method 1 is the one ClienteRESTHttpTest sees arrive as GET.
    auto executor = analytics::TRESTBuilder().ComMetodo(1).ComURLBase(servidor.url()).Constroi();
    try {
        executor->Executa();
        FAIL() << "the library is not there";
    } catch (const analytics::ErroREST& e) {
        EXPECT_STREQ(e.what(), "Erro ao carregar a biblioteca QuorvanREST.dll.");
    }
    EXPECT_THROW(executor->CodigoResposta(), analytics::ErroREST) << "a failed Executa has not run";

    pasta.poe();
    executor->Executa();
    EXPECT_EQ(executor->CodigoResposta(), 200);
    EXPECT_EQ(servidor.requisicoes().size(), 1u);
}

// A report sent while the library is absent is dropped: the wait still ends in time and the server
// receives nothing. The next report after pasta.poe() loads the library and arrives.
TEST(BibliotecaRESTTest, ReportsWithoutTheLibraryVanishAndTheNextOneLoadsIt) {
    testsupport::PastaComBiblioteca pasta;
    testsupport::ServidorHttp servidor;
    TThreadDataAnalyticsRest::DefineServico(servidor.url(), "t");
    TThreadDataAnalyticsRest::DefineFonteSessao([] {
        return analytics::DadosSessao{"ESTACAO", "12345678000190", "Matriz", "v1"};
    });

    TThreadDataAnalyticsRest::EnviaRotina("Sem biblioteca");
    ASSERT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(30s));
    EXPECT_TRUE(servidor.requisicoes().empty());

    pasta.poe();
    TThreadDataAnalyticsRest::EnviaRotina("Com biblioteca");
    ASSERT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(30s));
    const auto recebidas = servidor.requisicoes();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_NE(recebidas[0].corpo.find("\"rotina\": \"Com biblioteca\""), std::string::npos);
    // Clears the session source so that no later report in this process finds a logged session.
    TThreadDataAnalyticsRest::DefineFonteSessao({});
}

} // namespace
