/*
 * Builds the support bundle: a zip holding the version, info, status JSON, schema report,
 * configuration report, masked INI files and recent logs. Each report is produced by running its
 * command into string streams through relato, so a failing part records its error text instead of
 * stopping the bundle. Only failures of the zip itself (create, add, close) end the command, with
 * exit 2. PacoteZip keeps every entry's bytes alive until it is closed, because libzip reads
 * buffer sources only when the archive is written.
 */
#include "cli/SuporteCommand.h"

#include "base/FileIo.h"
#include "base/LocalizaArquivo.h"
#include "base/Paths.h"
#include "base/Versao.h"
#include "cli/ConfigCommand.h"
#include "cli/InfoCommand.h"
#include "cli/MascaraIni.h"
#include "cli/RelatorioEsquema.h"
#include "cli/SituacaoJson.h"
#include "integration/SituacaoIntegracao.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <zip.h>

#include <chrono>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace cli {
namespace {

namespace fs = std::filesystem;

// Only logs written within the last seven days are packed.
constexpr auto JanelaDosLogs = std::chrono::hours(24 * 7);

struct DescartaZip {
    // Discards the archive without writing its pending entries; it is used when an exception
    // leaves the zip unclosed.
    void operator()(zip_t* zip) const { zip_discard(zip); }
};

// The zip being written; entries are copied in and kept until it is closed.
class PacoteZip {
public:
    explicit PacoteZip(const fs::path& caminho) {
        int codigo = 0;
        zip_ = std::unique_ptr<zip_t, DescartaZip>(
            zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo));
        if (!zip_) {
            zip_error_t erro;
            zip_error_init_with_code(&erro, codigo);
            const std::string texto = zip_error_strerror(&erro);
            zip_error_fini(&erro);
            throw std::runtime_error(fmt::format("Não foi possível criar {}: {}", caminho.string(), texto));
        }
    }

    void inclui(const std::string& nome, std::string conteudo) {
        // A deque never moves existing elements on emplace_back, so earlier buffers stay valid for
        // libzip; freep 0 keeps libzip from freeing them.
        const std::string& guardado = conteudos_.emplace_back(std::move(conteudo));
        zip_source_t* origem = zip_source_buffer(zip_.get(), guardado.data(), guardado.size(), 0);
        if (!origem ||
            zip_file_add(zip_.get(), nome.c_str(), origem, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // When zip_file_add fails, the source still belongs to the caller and is freed here;
            // on success the archive owns it.
            if (origem)
                zip_source_free(origem);
            throw std::runtime_error(
                fmt::format("Não foi possível incluir {}: {}", nome, zip_strerror(zip_.get())));
        }
    }

    void fecha() {
        if (zip_close(zip_.get()) < 0)
            throw std::runtime_error(
                fmt::format("Não foi possível gravar o pacote: {}", zip_strerror(zip_.get())));
        // A successful close already freed the handle, and release keeps the deleter from
        // discarding it again; after a failed close the handle stays and is discarded with the
        // object.
        zip_.release();
    }

private:
    std::unique_ptr<zip_t, DescartaZip> zip_;
    std::deque<std::string> conteudos_;
};

// What a part says, or why it could not be had: the bundle is most wanted when things fail.
std::string relato(const std::function<void(std::ostream&, std::ostream&)>& gera) {
    std::ostringstream saida, erros;
    try {
        gera(saida, erros);
    } catch (const std::exception& e) {
        erros << e.what() << '\n';
    }
    // The output comes first, then the errors, in one text; an exception thrown after partial
    // output keeps whatever was written before it.
    return saida.str() + erros.str();
}

// A log grows to 10 MiB before it is archived; its archive may be somewhat larger.
constexpr std::size_t MaiorLog = 64 * 1024 * 1024;

// An absent result becomes an empty text; the size limit defaults to the settings-file limit.
std::string leArquivo(const fs::path& arquivo, std::size_t maximo = base::MaxSettingsFileSize) {
    return base::readFileIfExists(arquivo, maximo).value_or("");
}

std::string nomePadrao() {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    // Named after the local time to the second, so bundles made in different seconds get different
    // names.
    return fmt::format("suporte-integweb-{:%Y%m%d-%H%M%S}.zip", local);
}

void incluiInis(PacoteZip& zip, const CliContext& context) {
    std::vector<fs::path> inis;
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable INI path from throwing; such a path is
    // just skipped.
    if (fs::is_regular_file(context.iniPath(), ec))
        inis.push_back(context.iniPath());
    // aliases.ini and suporte.ini are looked up by LocalizaArquivo from the executable's folder,
    // and a name that is not found is skipped.
    for (const char* nome : {"aliases.ini", "suporte.ini"})
        if (const auto achado = base::LocalizaArquivo(base::executableDir(), nome))
            inis.push_back(*achado);
    for (const auto& ini : inis)
        zip.inclui("ini/" + ini.filename().string(), relato([&](std::ostream& out, std::ostream&) {
                       out << mascaraCredenciaisIni(leArquivo(ini));
                   }));
}

void incluiLogs(PacoteZip& zip) {
    const fs::path pasta = base::executableDir() / "log";
    std::error_code ec;
    const auto limite = fs::file_time_type::clock::now() - JanelaDosLogs;
    // A missing or unreadable log folder sets ec and yields no entries; a file whose type or time
    // cannot be read is skipped.
    for (const auto& entrada : fs::directory_iterator(pasta, ec)) {
        std::error_code ecArquivo;
        if (!entrada.is_regular_file(ecArquivo) || entrada.last_write_time(ecArquivo) < limite || ecArquivo)
            continue;
        zip.inclui("log/" + entrada.path().filename().string(), relato([&](std::ostream& out, std::ostream&) {
                       // Logs get the larger MaiorLog limit, since an archived log may exceed the
                       // settings-file limit.
                       out << leArquivo(entrada.path(), MaiorLog);
                   }));
    }
}

} // namespace

int runSuportePacote(CliContext& context, fs::path destino, std::ostream& out, std::ostream& err) {
    // The default name is relative, so the bundle is written to the current directory.
    if (destino.empty())
        destino = nomePadrao();
    try {
        PacoteZip zip(destino);
        zip.inclui("versao.txt", fmt::format("integweb {}\npacote {}\n", base::Versao, base::VersaoPacote));
        zip.inclui("info.txt", relato([&](std::ostream& o, std::ostream&) { runInfo(context, o); }));
        // Status has its own try so that a failure still yields a JSON object ({"erro": ...}) in
        // place of free text.
        zip.inclui("status.json", [&] {
            try {
                return situacaoJson(integracao::LeSituacaoIntegracao(context.connection()));
            } catch (const std::exception& e) {
                return erroJson(e.what());
            }
        }());
        zip.inclui("esquema.txt", relato([&](std::ostream& o, std::ostream&) {
                       auto& c = context.connection();
                       relatorioEsquema(c, integracao::LeSituacaoIntegracao(c), o);
                   }));
        // Last: like the window, "config show" brings the structure up to date before it reads.
        zip.inclui("config.txt", mascaraSenhasRelatorio(relato([&](std::ostream& o, std::ostream& e) {
                       runConfigShow(context.connection(), o, e, context.origem());
                   })));
        incluiInis(zip, context);
        incluiLogs(zip);
        zip.fecha();
        std::error_code ec;
        // Leaves the file readable and writable by its owner only; failing to change the
        // permissions is ignored and does not fail the command.
        fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write, ec);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 2;
    }
    // Reported only after the zip was closed successfully.
    out << fmt::format("Pacote de suporte gravado em {}\n", destino.string());
    return 0;
}

} // namespace cli
