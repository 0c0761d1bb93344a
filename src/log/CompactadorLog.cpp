/*
 * Packs the oversized log files of one folder into dated ZIP archives with libzip, then deletes
 * each log. compacta takes the sorted paths from candidatos and hands each to compactaArquivo,
 * which runs grava, then confere, and removes the log only when both passed and its size is
 * unchanged. Each failure becomes a FalhaCompactacao entry, so one bad file does not stop the
 * rest; folder-level errors are recorded against the folder. Every zip handle is held by a
 * unique_ptr that discards it, so a throw before zip_close leaves no changes in the archive.
 */
#include "log/CompactadorLog.h"

#include "base/Texto.h"
#include "log/FormatoLog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <zip.h>

namespace logs {
namespace {

namespace fs = std::filesystem;

struct FechaZip {
    // zip_discard frees the handle without writing anything; only grava's explicit zip_close keeps
    // changes.
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;

// The Windows pattern "*.txt*": any name holding ".txt", whatever the letter case.
bool pareceLog(const fs::path& arquivo) {
    // For example, "app.TXT.1" matches, while "app.log" does not.
    return base::minusculas(arquivo.filename().string()).find(".txt") != std::string::npos;
}

bool ehLogDoDia(const fs::path& arquivo, std::chrono::year_month_day hoje) {
    // The extension must be exactly ".txt", so a rotated "app.txt.1", whose extension is ".1", is
    // never today's log and may be packed.
    return base::minusculas(arquivo.extension().string()) == ".txt" &&
           arquivo.stem().string().ends_with(diaCompacto(hoje));
}

Zip abre(const fs::path& caminho, int modo) {
    int codigo = 0;
    // On failure libzip reports only a code; it is turned into text through a zip_error_t, which
    // must be finalised afterwards.
    zip_t* zip = zip_open(caminho.c_str(), modo, &codigo);
    if (zip == nullptr) {
        zip_error_t erro;
        zip_error_init_with_code(&erro, codigo);
        std::string texto = zip_error_strerror(&erro);
        zip_error_fini(&erro);
        throw std::runtime_error("não foi possível abrir o arquivo ZIP: " + texto);
    }
    return Zip(zip);
}

// libzip writes into a temporary file and renames it on close, so a failure here leaves any
// earlier archive as it was and no partial one behind.
void grava(const fs::path& arquivo, std::uintmax_t tamanho, const fs::path& arquivoZip) {
    // Without ZIP_TRUNCATE, an existing archive is opened and keeps its other entries.
    Zip zip = abre(arquivoZip, ZIP_CREATE);
    // Only the first tamanho bytes are packed, so lines appended after the size was read are left
    // out.
    zip_source_t* origem = zip_source_file(zip.get(), arquivo.c_str(), 0, static_cast<zip_int64_t>(tamanho));
    if (origem == nullptr)
        throw std::runtime_error(fmt::format("não foi possível ler o arquivo: {}", zip_strerror(zip.get())));
    // Like "a -ep": the entry carries the file name only, replacing one of the same name.
    if (zip_file_add(zip.get(), arquivo.filename().c_str(), origem, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) <
        0) {
        // When zip_file_add fails, the source still belongs to the caller; when it succeeds, the
        // archive owns it.
        zip_source_free(origem);
        throw std::runtime_error(
            fmt::format("não foi possível incluir o arquivo: {}", zip_strerror(zip.get())));
    }
    // The file is read and compressed only now. On failure the handle stays valid, so the
    // unique_ptr still discards it.
    if (zip_close(zip.get()) < 0)
        throw std::runtime_error(
            fmt::format("não foi possível gravar o arquivo ZIP: {}", zip_strerror(zip.get())));
    // zip_close has already freed the handle, so the pointer is released instead of discarded.
    zip.release();
}

// Reads the entry back (libzip checks its CRC on the way) and compares it with the file.
void confere(const fs::path& arquivo, std::uintmax_t tamanho, const fs::path& arquivoZip) {
    const auto divergente = std::runtime_error("o arquivo ZIP gravado não confere com o arquivo de log");
    Zip zip = abre(arquivoZip, ZIP_RDONLY | ZIP_CHECKCONS);
    const std::string nome = arquivo.filename().string();
    zip_stat_t info;
    // The size recorded in the archive must equal the size given to grava.
    if (zip_stat(zip.get(), nome.c_str(), 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE) ||
        info.size != tamanho)
        throw divergente;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entrada(zip_fopen(zip.get(), nome.c_str(), 0),
                                                               zip_fclose);
    std::ifstream original(arquivo, std::ios::binary);
    if (!entrada || !original)
        throw divergente;
    std::array<char, 65536> doZip;
    std::array<char, 65536> doArquivo;
    std::uintmax_t lidos = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(entrada.get(), doZip.data(), doZip.size());
        if (n < 0)
            throw divergente;
        if (n == 0)
            break;
        // A file shorter than the entry fails the read; a byte that differs fails the comparison.
        if (!original.read(doArquivo.data(), n) ||
            !std::equal(doZip.begin(), doZip.begin() + n, doArquivo.begin()))
            throw divergente;
        lidos += static_cast<std::uintmax_t>(n);
    }
    // This catches an entry that ended before tamanho bytes.
    if (lidos != tamanho)
        throw divergente;
}

void compactaArquivo(const fs::path& arquivo, std::uintmax_t tamanho, const fs::path& arquivoZip) {
    // "app.txt.1" and "app.txt.2" share the stem "app.txt" and so share the day's archive. A
    // failed check must not delete an archive that already held other logs.
    const bool zipExistia = fs::exists(arquivoZip);
    grava(arquivo, tamanho, arquivoZip);
    try {
        confere(arquivo, tamanho, arquivoZip);
    } catch (...) {
        // An archive of ours that does not hold the log is worse than none.
        if (!zipExistia) {
            std::error_code ignorado;
            fs::remove(arquivoZip, ignorado);
        }
        throw;
    }
    std::error_code erro;
    // If the log grew while it was being packed, it is kept, and the archive stays too.
    if (fs::file_size(arquivo, erro) != tamanho || erro)
        throw std::runtime_error("o arquivo de log mudou durante a compactação e foi mantido");
    if (!fs::remove(arquivo, erro) || erro)
        throw std::runtime_error("não foi possível excluir o arquivo de log: " + erro.message());
}

} // namespace

CompactadorLog::CompactadorLog(std::filesystem::path pastaLog) : pasta_(std::move(pastaLog)) {}

std::filesystem::path CompactadorLog::nomeArquivoZip(const std::filesystem::path& arquivo,
                                                     std::chrono::year_month_day hoje) {
    // For "pasta/app.txt.1" the stem is "app.txt", giving "app.txt-yyyy-mm-dd.zip". The year is
    // padded to four digits, the month and day to two.
    return arquivo.parent_path() /
           fmt::format("{}-{:04}-{:02}-{:02}.zip", arquivo.stem().string(), static_cast<int>(hoje.year()),
                       static_cast<unsigned>(hoje.month()), static_cast<unsigned>(hoje.day()));
}

std::vector<std::filesystem::path> CompactadorLog::candidatos(std::chrono::year_month_day hoje,
                                                              ResultadoCompactacao& resultado) const {
    std::vector<fs::path> arquivos;
    std::error_code erro;
    fs::directory_iterator it(pasta_, erro);
    // The error_code overloads keep a folder or entry that cannot be read from throwing; the first
    // increment error ends the loop.
    for (; !erro && it != fs::directory_iterator(); it.increment(erro)) {
        const fs::path& caminho = it->path();
        std::error_code erroEntrada;
        // An entry whose type cannot be read counts as not a regular file and is skipped.
        if (!pareceLog(caminho) || !it->is_regular_file(erroEntrada) || ehLogDoDia(caminho, hoje))
            continue;
        const auto tamanho = it->file_size(erroEntrada);
        // A file whose size cannot be read is skipped without any entry in falhas.
        if (!erroEntrada && tamanho > TamanhoMaximoLog)
            arquivos.push_back(caminho);
    }
    // No folder means no logs yet: nothing to pack.
    if (erro && erro != std::errc::no_such_file_or_directory)
        resultado.falhas.push_back({pasta_, fmt::format("Falha ao percorrer a pasta de log {}. Motivo: {}",
                                                        pasta_.string(), erro.message())});
    std::ranges::sort(arquivos);
    return arquivos;
}

ResultadoCompactacao CompactadorLog::compacta(std::chrono::year_month_day hoje,
                                              std::stop_token parada) const {
    ResultadoCompactacao resultado;
    try {
        for (const fs::path& arquivo : candidatos(hoje, resultado)) {
            // Checked only between files, so a file already started is finished.
            if (parada.stop_requested())
                break;
            const fs::path arquivoZip = nomeArquivoZip(arquivo, hoje);
            try {
                std::error_code erro;
                // The size is read again, since the file may have changed after it was listed.
                const auto tamanho = fs::file_size(arquivo, erro);
                if (erro)
                    throw std::runtime_error(erro.message());
                compactaArquivo(arquivo, tamanho, arquivoZip);
                resultado.compactados.push_back({arquivo, arquivoZip, tamanho});
            } catch (const std::exception& e) {
                resultado.falhas.push_back(
                    {arquivo, fmt::format("Falha ao compactar o arquivo de log {} em {}. Motivo: {}",
                                          arquivo.string(), arquivoZip.string(), e.what())});
            }
        }
    } catch (const std::exception& e) {
        // Reached by exceptions raised outside a single file's work, such as from candidatos, and
        // recorded against the folder.
        resultado.falhas.push_back(
            {pasta_, fmt::format("Falha ao compactar os arquivos de log de {}. Motivo: {}", pasta_.string(),
                                 e.what())});
    }
    return resultado;
}

} // namespace logs
