#pragma once

#include "analytics/DadosSessao.h"
#include "analytics/TRESTExecutor.h"

#include <chrono>
#include <memory>
#include <string>

namespace analytics {

// The usage reports: one short-lived worker per window shown sends the window's caption, with
// the session's branch and workstation, to the service's route "/rotina".
class TThreadDataAnalyticsRest {
public:
    // Called from a window's show event. Builds the report here, hands it to a detached worker
    // and returns; nothing about it ever reaches the caller (no branch logged in, no address,
    // library missing, service down: the report is dropped).
    static void EnviaRotina(const std::string& rotina) noexcept;

    // Where the reports take the session's values from (the login installs it).
    static void DefineFonteSessao(FonteSessao fonte);
    // The service's base address and token, read at login and kept for the run.
    static void DefineServico(const std::string& url, const std::string& token);

    // The request a report is sent with: POST of the JSON body to "/rotina" with the token.
    // Raises the executor's creation errors (an empty address among them).
    static std::unique_ptr<TRESTExecutor> Requisicao(const std::string& url, const std::string& token,
                                                     const std::string& corpo);

    // Waits until no worker is running, at most `limite`; true when none is left.
    static bool AguardaEnvios(std::chrono::milliseconds limite);
};

} // namespace analytics
