#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

namespace logs {

// A log file larger than this is packed into a ZIP archive; one of exactly this size stays.
inline constexpr std::uintmax_t TamanhoMaximoLog = 10'485'760;

struct ArquivoCompactado {
    std::filesystem::path arquivo; // removed once its copy in the archive was checked
    std::filesystem::path arquivoZip;
    std::uintmax_t tamanho = 0;
};

struct FalhaCompactacao {
    std::filesystem::path arquivo;
    std::string mensagem; // a whole sentence, ready for the log
};

struct ResultadoCompactacao {
    std::vector<ArquivoCompactado> compactados;
    std::vector<FalhaCompactacao> falhas;
};

// Packs the oversize logs of a folder, each into "<name without extension>-yyyy-mm-dd.zip" beside
// it, and deletes a log only after its archive was written, reopened and found to hold it whole.
// The logs of `hoje` are left alone: they are still being written to.
class CompactadorLog {
public:
    explicit CompactadorLog(std::filesystem::path pastaLog);

    // Never throws for a file that cannot be packed: it stays and is listed in `falhas`.
    // A stop request ends the work between two files.
    ResultadoCompactacao compacta(std::chrono::year_month_day hoje, std::stop_token parada = {}) const;

    static std::filesystem::path nomeArquivoZip(const std::filesystem::path& arquivo,
                                                std::chrono::year_month_day hoje);

private:
    std::vector<std::filesystem::path> candidatos(std::chrono::year_month_day hoje,
                                                  ResultadoCompactacao& resultado) const;

    std::filesystem::path pasta_;
};

} // namespace logs
