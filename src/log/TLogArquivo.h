#pragma once

#include "base/Clock.h"
#include "log/CompactadorLog.h"
#include "log/FilaGravacao.h"
#include "log/NivelLog.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>

namespace logs {

// The daily text log: "Log<program><yyyymmdd>.txt" in a folder "log" beside the executable.
// Writing a line never blocks on the disk and never throws: lines are formed in the caller's
// thread (time, thread id) and appended in order by one background thread. Everything handed in
// is on disk once flush() returns and when the logger ends.
class TLogArquivo {
public:
    // The process's logger, created on first use and closed at program end.
    static TLogArquivo& Instancia();

    // A logger on a folder of one's choosing; the folder (with its parents) is created when
    // missing. `relogio` must outlive the logger and be safe to read from any thread.
    TLogArquivo(std::filesystem::path pastaLog, std::string nomeLog,
                const base::Clock& relogio = base::systemClock());
    ~TLogArquivo();
    TLogArquivo(const TLogArquivo&) = delete;
    TLogArquivo& operator=(const TLogArquivo&) = delete;

    // `remetente` is the sender's class name; empty when there is none.
    void Info(std::string_view remetente, std::string_view mensagem) noexcept;
    void Erro(std::string_view remetente, std::string_view mensagem) noexcept;
    void Alerta(std::string_view remetente, std::string_view mensagem) noexcept;
    void Debug(std::string_view remetente, std::string_view mensagem) noexcept;
    void Escreve(std::string_view remetente, NivelLog nivel, std::string_view mensagem) noexcept;

    // Today's file; the day is taken afresh, so lines after midnight go to the next file.
    std::filesystem::path NomeArquivoAtual();
    const std::filesystem::path& PastaLog() const { return pasta_; }

    // Waits until every line written so far is on disk (or lost to a disk error).
    void flush() noexcept;

    // Writes the closing line, waits for the queue and any archiving; later lines are written
    // directly. Called by the destructor and, for the process's logger, at exit.
    void encerra() noexcept;

    // Starts packing the oversize logs in the background and returns at once; does nothing
    // while a previous run is still going. Failures go to the log as ERRO lines.
    void ValidaTamanhoLogs() noexcept;
    // Waits for the run started by ValidaTamanhoLogs (empty result when none was started).
    ResultadoCompactacao aguardaCompactacao();
    // Packs the oversize logs now, in the caller's thread.
    ResultadoCompactacao compactarAgora();

private:
    std::filesystem::path arquivoDoDia(std::chrono::year_month_day dia);
    std::chrono::year_month_day hoje() const;
    ResultadoCompactacao compacta(std::stop_token parada);

    const std::filesystem::path pasta_;
    const std::string nome_;
    const base::Clock& relogio_;

    std::mutex mutex_; // current day and file; also keeps the queue in call order
    std::chrono::year_month_day dia_;
    std::filesystem::path arquivo_;
    FilaGravacao fila_;

    std::mutex compactacaoMutex_; // one archiving run at a time
    std::mutex trabalhoMutex_;
    std::future<ResultadoCompactacao> trabalho_;
    std::stop_source paradaCompactacao_;
    std::once_flag encerramento_;
};

// The accessor the program uses.
inline TLogArquivo& LogArquivo() {
    return TLogArquivo::Instancia();
}

} // namespace logs
