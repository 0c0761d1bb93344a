/*
 * Runs the log archiver once and turns its result into a report: one line per packed file (name,
 * size, archive) on out, each failure message on err, then a count summary, or, when nothing at
 * all happened, the size limit and the folder that were checked.
 */
#include "cli/LogCommand.h"

#include "log/TLogArquivo.h"

#include <fmt/format.h>

namespace cli {

int runLogArchive(std::ostream& out, std::ostream& err) {
    auto& log = logs::LogArquivo();
    auto result = log.compactarAgora();
    for (const auto& a : result.compactados)
        out << fmt::format("{} ({} bytes) -> {}\n", a.arquivo.filename().string(), a.tamanho,
                           a.arquivoZip.filename().string());
    for (const auto& f : result.falhas)
        err << f.mensagem << '\n';
    if (result.compactados.empty() && result.falhas.empty())
        out << fmt::format("Nenhum arquivo de log acima de {} bytes em {}.\n", logs::TamanhoMaximoLog,
                           log.PastaLog().string());
    else
        out << fmt::format("{} arquivo(s) compactado(s), {} falha(s).\n", result.compactados.size(),
                           result.falhas.size());
    // One failed file gives exit 1 even when others were packed.
    return result.falhas.empty() ? 0 : 1;
}

} // namespace cli
