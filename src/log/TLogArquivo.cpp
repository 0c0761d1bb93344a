/*
 * Implements the process logger: each call forms its line in the caller's thread under one mutex,
 * picks the day's file and hands both to the write queue. The day is checked on every line, so the
 * file changes at local midnight. Archiving runs at most one at a time, and shutdown stops it,
 * writes a closing line and drains the queue, once only.
 */
#include "log/TLogArquivo.h"

#include "base/Paths.h"
#include "log/FormatoLog.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace logs {
namespace {

constexpr std::string_view Remetente = "TLogArquivo";
constexpr std::string_view RemetenteCompactacao = "CompactadorLog";

// Ours rather than base::systemClock(): objects destroyed late at exit may still log, and this
// clock must outlive them.
struct RelogioDoSistema final : base::Clock {
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

std::string nomeDoExecutavel() {
    std::error_code erro;
    // When the executable's link cannot be read or has no stem, the short name the C library kept
    // for the program is used.
    const auto executavel = std::filesystem::read_symlink("/proc/self/exe", erro);
    if (!erro && !executavel.stem().empty())
        return executavel.stem().string();
    return program_invocation_short_name;
}

} // namespace

TLogArquivo& TLogArquivo::Instancia() {
    // Never deleted: objects destroyed after it at exit may still log. The exit handler drains
    // the queue and switches to direct writes instead.
    static TLogArquivo* const instancia = [] {
        auto* log = new TLogArquivo(base::executableDir() / "log", nomeDoExecutavel(), *new RelogioDoSistema);
        std::atexit([] { Instancia().encerra(); });
        return log;
    }();
    return *instancia;
}

TLogArquivo::TLogArquivo(std::filesystem::path pastaLog, std::string nomeLog, const base::Clock& relogio)
    : pasta_(std::move(pastaLog)), nome_(std::move(nomeLog)), relogio_(relogio) {
    dia_ = hoje();
    arquivo_ = nomeArquivoLog(pasta_, nome_, dia_);
    // A folder that cannot be made only costs the lines; the program goes on.
    std::error_code ignorado;
    std::filesystem::create_directories(pasta_, ignorado);
    Info(Remetente, "**** Log iniciado ****");
}

TLogArquivo::~TLogArquivo() {
    encerra();
}

void TLogArquivo::Info(std::string_view remetente, std::string_view mensagem) noexcept {
    Escreve(remetente, NivelLog::Info, mensagem);
}

void TLogArquivo::Erro(std::string_view remetente, std::string_view mensagem) noexcept {
    Escreve(remetente, NivelLog::Erro, mensagem);
}

void TLogArquivo::Alerta(std::string_view remetente, std::string_view mensagem) noexcept {
    Escreve(remetente, NivelLog::Alerta, mensagem);
}

void TLogArquivo::Debug(std::string_view remetente, std::string_view mensagem) noexcept {
    Escreve(remetente, NivelLog::Debug, mensagem);
}

void TLogArquivo::Escreve(std::string_view remetente, NivelLog nivel, std::string_view mensagem) noexcept {
    try {
        // Time, file and queue position are taken together, so the file reads in call order.
        std::lock_guard lock(mutex_);
        const std::tm agora = base::localTime(relogio_.now());
        auto arquivo = arquivoDoDia(diaDe(agora));
        // ::gettid() is the kernel thread id, printed in hex in the line; any exception from
        // formatting or queueing is swallowed below.
        fila_.enfileira(std::move(arquivo), formataLinha(agora, static_cast<std::uint32_t>(::gettid()), nivel,
                                                         remetente, mensagem));
    } catch (...) {
        // A log that cannot be written must not disturb its caller.
    }
}

std::filesystem::path TLogArquivo::NomeArquivoAtual() {
    // The clock is read before locking; arquivoDoDia then updates the cached day under the lock,
    // so later lines see the new file too.
    const auto dia = hoje();
    std::lock_guard lock(mutex_);
    return arquivoDoDia(dia);
}

std::filesystem::path TLogArquivo::arquivoDoDia(std::chrono::year_month_day dia) {
    // Only a changed day rebuilds the path: the first line after midnight moves dia_ and arquivo_
    // to the next day's name, and later lines reuse it.
    if (dia != dia_) {
        dia_ = dia;
        arquivo_ = nomeArquivoLog(pasta_, nome_, dia_);
    }
    return arquivo_;
}

std::chrono::year_month_day TLogArquivo::hoje() const {
    return diaDe(base::localTime(relogio_.now()));
}

void TLogArquivo::flush() noexcept {
    fila_.flush();
}

void TLogArquivo::encerra() noexcept {
    // call_once lets the destructor and the exit handler share one shutdown; stop is requested
    // first so a running archive can end early and no new run starts.
    std::call_once(encerramento_, [this] {
        paradaCompactacao_.request_stop();
        {
            std::lock_guard lock(trabalhoMutex_);
            if (trabalho_.valid())
                trabalho_.wait();
        }
        // Logged before the queue stops, so the closing line is still written after everything
        // queued before it.
        Info(Remetente, "**** Log finalizado ****");
        fila_.encerra();
    });
}

void TLogArquivo::ValidaTamanhoLogs() noexcept {
    try {
        std::lock_guard lock(trabalhoMutex_);
        if (paradaCompactacao_.stop_requested())
            return;
        // A zero wait only polls: an unfinished run makes this call do nothing, while a finished
        // one is replaced and its result dropped.
        if (trabalho_.valid() && trabalho_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        trabalho_ =
            std::async(std::launch::async, [this] { return compacta(paradaCompactacao_.get_token()); });
    } catch (const std::exception& e) {
        Erro(RemetenteCompactacao,
             std::string("Falha ao iniciar a compactação dos arquivos de log. Motivo: ") + e.what());
    }
}

ResultadoCompactacao TLogArquivo::aguardaCompactacao() {
    std::future<ResultadoCompactacao> trabalho;
    {
        std::lock_guard lock(trabalhoMutex_);
        // Moved out under the lock and waited on outside it, so the wait holds no mutex and
        // encerra then finds no task to wait for.
        trabalho = std::move(trabalho_);
    }
    return trabalho.valid() ? trabalho.get() : ResultadoCompactacao{};
}

ResultadoCompactacao TLogArquivo::compactarAgora() {
    return compacta(paradaCompactacao_.get_token());
}

ResultadoCompactacao TLogArquivo::compacta(std::stop_token parada) {
    try {
        // Serialises the background run and compactarAgora, so two runs never pack the folder at
        // once.
        std::lock_guard lock(compactacaoMutex_);
        // Lines still queued for an older file reach it before its size is judged.
        fila_.flush();
        auto resultado = CompactadorLog(pasta_).compacta(hoje(), parada);
        // Each reported failure is also logged as an ERRO line, besides being returned.
        for (const auto& falha : resultado.falhas)
            Erro(RemetenteCompactacao, falha.mensagem);
        return resultado;
    } catch (const std::exception& e) {
        Erro(RemetenteCompactacao, std::string("Falha ao compactar os arquivos de log. Motivo: ") + e.what());
        return {};
    }
}

} // namespace logs
