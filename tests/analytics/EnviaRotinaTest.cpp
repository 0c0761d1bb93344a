/*
 * Drives the background report sender end to end against a local HTTP server. EnviaRotina returns
 * at once on the caller's thread, a worker posts the report to /rotina, and AguardaEnvios waits,
 * up to a limit, for every pending send. The fixture sets the service and a logged session before
 * each test. Its TearDown waits for outstanding sends and then clears both, so no send outlives
 * the server.
 */
#include "analytics/TThreadDataAnalyticsRest.h"
#include "support/PastaComBiblioteca.h"
#include "support/ServidorHttp.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>

namespace {

using analytics::DadosSessao;
using analytics::TThreadDataAnalyticsRest;
using namespace std::chrono_literals;

class EnviaRotinaTest : public ::testing::Test {
protected:
    void SetUp() override {
        biblioteca.poe();
        // The padded token arrives trimmed, as the first test shows.
        TThreadDataAnalyticsRest::DefineServico(servidor.url(), "  token-do-servico  ");
        logado(DadosSessao{"ESTACAO01", "123.456.789-09", "Filial \"Centro\"", "v.29.07dd0(RL)"});
    }
    void TearDown() override {
        EXPECT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(60s));
        TThreadDataAnalyticsRest::DefineFonteSessao({});
        TThreadDataAnalyticsRest::DefineServico("", "");
    }
    static void logado(DadosSessao sessao) {
        // The session is captured by value, so the source returns the same data on every report.
        TThreadDataAnalyticsRest::DefineFonteSessao([sessao] { return std::optional(sessao); });
    }

    testsupport::PastaComBiblioteca biblioteca;
    testsupport::ServidorHttp servidor;
};

TEST_F(EnviaRotinaTest, OneWindowShownSendsOneJsonReportToRotina) {
    // The routine and branch names contain quotes, and they arrive escaped in the body; the
    // already masked CPF passes unchanged.
    TThreadDataAnalyticsRest::EnviaRotina("Filiais para \"Sincronização\"");
    ASSERT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(30s));

    const auto recebidas = servidor.requisicoes();
    ASSERT_EQ(recebidas.size(), 1u);
    const auto& r = recebidas[0];
    EXPECT_EQ(r.metodo, "POST");
    EXPECT_EQ(r.alvo, "/rotina");
    EXPECT_EQ(r.cabecalho("authorization"), "Bearer token-do-servico");
    EXPECT_EQ(r.cabecalho("user-agent"), "curl");
    EXPECT_EQ(r.corpo, "{ \r\n"
                       "  \"nomeUsuario\": \"ESTACAO01\", \r\n"
                       "  \"unit\": \"Sem Unit - Linux\", \r\n"
                       "  \"rotina\": \"Filiais para \\\"Sincronização\\\"\", \r\n"
                       "  \"cnpj\": \"123.456.789-09\", \r\n"
                       "  \"nomeCnpj\": \"Filial \\\"Centro\\\"\", \r\n"
                       "  \"versao\": \"v.29.07dd0(RL)\" \r\n"
                       "}");
}

TEST_F(EnviaRotinaTest, NothingIsSentWithoutALoggedInBranch) {
    // No source at all, a source with no session, and a source that throws: none of them sends,
    // and none lets an exception reach the caller.
    TThreadDataAnalyticsRest::DefineFonteSessao({});
    TThreadDataAnalyticsRest::EnviaRotina("Antes do login");
    TThreadDataAnalyticsRest::DefineFonteSessao([] { return std::optional<DadosSessao>(); });
    TThreadDataAnalyticsRest::EnviaRotina("Sem filial");
    TThreadDataAnalyticsRest::DefineFonteSessao(
        []() -> std::optional<DadosSessao> { throw std::runtime_error("Filial Logada não definida."); });
    TThreadDataAnalyticsRest::EnviaRotina("Sessão com erro");
    ASSERT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(30s));
    EXPECT_TRUE(servidor.requisicoes().empty());
}

TEST_F(EnviaRotinaTest, BadAddressesLeaveTheCallerUnharmed) {
    testsupport::ServidorHttp parado;
    const std::string enderecoParado = parado.url();
    parado.para();
    // Empty, blank, stopped, unresolvable and non-http addresses: each send fails on the worker,
    // and the server receives nothing.
    for (const std::string& url :
         {std::string(), std::string("   "), enderecoParado, std::string("http://nao-existe.invalid"),
          std::string("ftp://127.0.0.1/")}) {
        TThreadDataAnalyticsRest::DefineServico(url, "t");
        TThreadDataAnalyticsRest::EnviaRotina("Configuração");
    }
    ASSERT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(60s));
    EXPECT_TRUE(servidor.requisicoes().empty());

    // An address without scheme is taken as http.
    TThreadDataAnalyticsRest::DefineServico("127.0.0.1:" + std::to_string(servidor.porta()), "t");
    TThreadDataAnalyticsRest::EnviaRotina("Configuração");
    ASSERT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(30s));
    EXPECT_EQ(servidor.requisicoes().size(), 1u);
}

TEST_F(EnviaRotinaTest, ASlowServiceDoesNotHoldTheWindowAndTheWorkerGivesUp) {
    // The server holds its answer for 30 s; the transport gives up well before.
    TThreadDataAnalyticsRest::DefineServico(servidor.url() + "/lento/30", "t");
    TThreadDataAnalyticsRest::EnviaRotina("Consulta Itens Exportados");
    // aguarda(1) returns once the request has reached the server, so the report is known to be in
    // flight.
    ASSERT_EQ(servidor.aguarda(1).size(), 1u);
    EXPECT_FALSE(TThreadDataAnalyticsRest::AguardaEnvios(0ms))
        << "the report is still waiting for the server";
    // Ends well before the server's 30 s delay, so the worker stopped on its own time limit.
    EXPECT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(25s)) << "the worker ended on its own time limit";
}

TEST_F(EnviaRotinaTest, FiftyReportsFromFiftyThreadsAllArrive) {
    std::vector<std::thread> janelas;
    for (int i = 0; i < 50; ++i)
        janelas.emplace_back([i] { TThreadDataAnalyticsRest::EnviaRotina("Janela " + std::to_string(i)); });
    for (auto& t : janelas)
        t.join();
    ASSERT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(60s));

    std::set<std::string> rotinas;
    for (const auto& r : servidor.requisicoes()) {
        // 11 is the length of the text "rotina": " that precedes the value.
        const auto inicio = r.corpo.find("\"rotina\": \"") + 11;
        rotinas.insert(r.corpo.substr(inicio, r.corpo.find('"', inicio) - inicio));
    }
    // Fifty distinct names show that no report was lost, and fifty requests show that none was
    // sent twice.
    EXPECT_EQ(rotinas.size(), 50u);
    EXPECT_EQ(servidor.requisicoes().size(), 50u);
}

} // namespace
