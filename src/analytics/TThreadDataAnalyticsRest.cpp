/*
 * Sends usage reports in the background. The settings and the session source live in one shared
 * Estado guarded by its mutex. EnviaRotina builds each report on the caller's thread and hands it
 * to a detached worker, and a counter of running workers lets AguardaEnvios wait for them. Without
 * a source, EnviaRotina sends nothing; without an address, each worker's request fails and the
 * report is dropped.
 */
#include "analytics/TThreadDataAnalyticsRest.h"

#include "analytics/CorpoRotina.h"
#include "analytics/TRESTBuilder.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace analytics {
namespace {

struct Estado {
    std::mutex mutex;
    std::condition_variable semEnvios;
    FonteSessao fonte;
    std::string url;
    std::string token;
    std::size_t enviosEmCurso = 0;
};

Estado& estado() {
    static Estado* e = new Estado; // detached workers may outlive static destruction
    return *e;
}

// Runs on the worker thread. The counter is lowered only after the request has ended, whether it
// failed or not, so AguardaEnvios returns only once the exchange is over.
void envia(const std::string& url, const std::string& token, const std::string& corpo) {
    try {
        TThreadDataAnalyticsRest::Requisicao(url, token, corpo)->Executa();
    } catch (...) {
        // A report that cannot go is dropped: no address yet, library missing, service down.
    }
    auto& e = estado();
    std::lock_guard lock(e.mutex);
    --e.enviosEmCurso;
    e.semEnvios.notify_all();
}

} // namespace

void TThreadDataAnalyticsRest::EnviaRotina(const std::string& rotina) noexcept {
    try {
        auto& e = estado();
        FonteSessao fonte;
        std::string url, token;
        {
            std::lock_guard lock(e.mutex);
            fonte = e.fonte;
            url = e.url;
            token = e.token;
        }
        if (!fonte)
            return;
        const std::optional<DadosSessao> sessao = fonte();
        if (!sessao)
            return;
        std::string corpo = CorpoRotina(*sessao, rotina);
        {
            std::lock_guard lock(e.mutex);
            // The send is counted before its thread exists, so a wait that starts right after this
            // call already sees it.
            ++e.enviosEmCurso;
        }
        try {
            std::thread(envia, std::move(url), std::move(token), std::move(corpo)).detach();
        } catch (...) {
            std::lock_guard lock(e.mutex);
            --e.enviosEmCurso;
            e.semEnvios.notify_all();
        }
    } catch (...) {
        // Without a logged-in branch (or any other trouble building it) there is no report.
    }
}

void TThreadDataAnalyticsRest::DefineFonteSessao(FonteSessao fonte) {
    auto& e = estado();
    std::lock_guard lock(e.mutex);
    e.fonte = std::move(fonte);
}

void TThreadDataAnalyticsRest::DefineServico(const std::string& url, const std::string& token) {
    auto& e = estado();
    std::lock_guard lock(e.mutex);
    e.url = url;
    e.token = token;
}

std::unique_ptr<TRESTExecutor> TThreadDataAnalyticsRest::Requisicao(const std::string& url,
                                                                    const std::string& token,
                                                                    const std::string& corpo) {
    return TRESTBuilder()
        .ComMetodo(QR_METODO_POST)
        .ComURLBase(url)
        .ComRota("/rotina")
        .ComCorpoJSON(corpo)
        .ComToken(token)
        .Constroi();
}

bool TThreadDataAnalyticsRest::AguardaEnvios(std::chrono::milliseconds limite) {
    auto& e = estado();
    std::unique_lock lock(e.mutex);
    return e.semEnvios.wait_for(lock, limite, [&] { return e.enviosEmCurso == 0; });
}

} // namespace analytics
