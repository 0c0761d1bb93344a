/*
 * Checks the usage reports installed by gui::installUsageReports. A window shown before the
 * analytics service and session source are set sends nothing. Each window shown after they are set
 * sends exactly one request to /rotina naming the window. The test waits for pending sends before
 * inspecting what the local HTTP server received, then clears the global receiver and session
 * source.
 */
#include "gui/UsageReports.h"
#include "analytics/TThreadDataAnalyticsRest.h"
#include "app/ConfCaminhoIni.h"
#include "app/WindowShownReport.h"
#include "gui/TFConfCaminhoIni.h"
#include "support/PastaComBiblioteca.h"
#include "support/ScriptedPrompts.h"
#include "support/ServidorHttp.h"

#include <gtest/gtest.h>

namespace {

using analytics::TThreadDataAnalyticsRest;
using namespace std::chrono_literals;

// The configuration window opens on a path that does not exist. It is shown once and destroyed at
// the end of the function, and showing it is what produces a report.
void mostraConfiguracao() {
    testsupport::ScriptedPrompts prompts;
    app::ConfCaminhoIni logica(prompts, "/nenhum/caminho.ini");
    gui::TFConfCaminhoIni janela(logica);
    janela.show();
}

TEST(UsageReportsTest, EachWindowShownAfterTheLoginSendsOneReport) {
    testsupport::PastaComBiblioteca biblioteca;
    biblioteca.poe();
    testsupport::ServidorHttp servidor;
    gui::installUsageReports();

    // Before the login: no branch, no address.
    mostraConfiguracao();
    // Waits up to 30 seconds for pending sends, so an empty request list means nothing was sent
    // rather than nothing yet.
    ASSERT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(30s));
    EXPECT_TRUE(servidor.requisicoes().empty());

    // What the login leaves behind.
    TThreadDataAnalyticsRest::DefineServico(servidor.url(), "t");
    TThreadDataAnalyticsRest::DefineFonteSessao([] {
        return analytics::DadosSessao{"ESTACAO01", "12345678000190", "Matriz", "v.29.07dd0(RL)"};
    });
    mostraConfiguracao();
    mostraConfiguracao();
    ASSERT_TRUE(TThreadDataAnalyticsRest::AguardaEnvios(30s));

    const auto recebidas = servidor.requisicoes();
    ASSERT_EQ(recebidas.size(), 2u);
    for (const auto& r : recebidas) {
        EXPECT_EQ(r.alvo, "/rotina");
        // Matches the body's exact layout, including its two-space indent and CRLF line ending.
        EXPECT_NE(r.corpo.find("  \"rotina\": \"Configuração\", \r\n"), std::string::npos) << r.corpo;
    }
    // Clearing the receiver and the session source stops later tests in the process from sending
    // reports.
    app::setWindowShownReceiver({});
    TThreadDataAnalyticsRest::DefineFonteSessao({});
}

} // namespace
