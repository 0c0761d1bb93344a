/*
 * Tests CompactadorLog, which takes a folder and a day and packs log files into ZIP archives. Each
 * test writes files into a temporary folder with pseudo-random content and runs compacta for
 * 2024-03-12. It then checks the compactados and falhas lists against the folder listing and the
 * archive entries. Cases cover the archive name, the size threshold, which file names qualify,
 * folders and a missing folder, adding to an existing archive, write failures and a stop request.
 */
#include "log/CompactadorLog.h"

#include "ArquivoZip.h"
#include "LimiteTamanhoArquivo.h"
#include "ArquivosDeLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace logs {
namespace {

using namespace std::chrono;

// A fixed day keeps the expected archive names and the file counted as today's predictable.
constexpr year_month_day Hoje = 2024y / March / 12d;

// Returns the written bytes so tests can compare the file or the zip entry byte for byte.
std::string criaLog(const std::filesystem::path& arquivo, std::size_t tamanho) {
    const std::string conteudo = teste::conteudoDeTeste(tamanho);
    testsupport::writeFile(arquivo, conteudo);
    return conteudo;
}

TEST(CompactadorLog, NomeDoArquivoZipLevaODiaDaCompactacao) {
    // The text after the last dot is dropped and "-YYYY-MM-DD.zip" is appended in the same folder,
    // so "antigo.txt.bak" becomes "antigo.txt-2025-01-02.zip".
    EXPECT_EQ(CompactadorLog::nomeArquivoZip("/c/log/LogServidor20240305.txt", Hoje),
              "/c/log/LogServidor20240305-2024-03-12.zip");
    EXPECT_EQ(CompactadorLog::nomeArquivoZip("/c/log/antigo.txt.bak", 2025y / January / 2d),
              "/c/log/antigo.txt-2025-01-02.zip");
}

TEST(CompactadorLog, SoPassaDeDezMebibytesEVaiInteiroParaOZip) {
    struct Caso {
        std::size_t tamanho;
        bool compacta;
    };
    // Boundary cases: a file of exactly TamanhoMaximoLog bytes stays as it is, and one byte more
    // is packed; empty and 1000-byte files also stay.
    const Caso casos[] = {{0, false}, {1000, false}, {TamanhoMaximoLog, false}, {TamanhoMaximoLog + 1, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tamanho);
        testsupport::TempDir pasta;
        const auto log = pasta / "LogServidor20240301.txt";
        const auto zip = pasta / "LogServidor20240301-2024-03-12.zip";
        const std::string conteudo = criaLog(log, caso.tamanho);

        const auto resultado = CompactadorLog(pasta.path()).compacta(Hoje);

        EXPECT_TRUE(resultado.falhas.empty());
        if (caso.compacta) {
            ASSERT_EQ(resultado.compactados.size(), 1u);
            EXPECT_EQ(resultado.compactados[0].arquivo, log);
            EXPECT_EQ(resultado.compactados[0].arquivoZip, zip);
            EXPECT_EQ(resultado.compactados[0].tamanho, caso.tamanho);
            // Once packed, the log file is gone and only its archive is left.
            EXPECT_EQ(teste::conteudoDaPasta(pasta.path()), std::vector<std::string>{zip.filename()});
            const auto entradas = teste::entradasDoZip(zip);
            ASSERT_EQ(entradas.size(), 1u);
            // The entry is named by the file name alone, without its folder.
            EXPECT_EQ(entradas.begin()->first, "LogServidor20240301.txt");
            EXPECT_TRUE(entradas.begin()->second == conteudo) << "conteúdo do zip difere do arquivo";
        } else {
            EXPECT_TRUE(resultado.compactados.empty());
            EXPECT_EQ(teste::conteudoDaPasta(pasta.path()), std::vector<std::string>{log.filename()});
            EXPECT_TRUE(testsupport::readFile(log) == conteudo);
        }
    }
}

TEST(CompactadorLog, EscolheOsArquivosPeloPadraoTxtEPoupaOsDoDia) {
    struct Caso {
        std::string nome;
        std::optional<std::string> zip; // empty: the file stays as it is
    };
    // Uppercase ".TXT" qualifies and so does ".txt.bak"; ".bin" does not; both files dated
    // 20240312 are left alone.
    const Caso casos[] = {
        {"LogServidor20240301.TXT", "LogServidor20240301-2024-03-12.zip"},
        {"antigo.txt.bak", "antigo.txt-2024-03-12.zip"},
        {"dados.bin", std::nullopt},
        {"LogServidor20240312.txt", std::nullopt}, // today's: still being written
        {"LogOutroPrograma20240312.txt", std::nullopt},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testsupport::TempDir pasta;
        // Every file is over the threshold, so only its name decides whether it is packed.
        const std::string conteudo = criaLog(pasta / caso.nome, TamanhoMaximoLog + 1);

        const auto resultado = CompactadorLog(pasta.path()).compacta(Hoje);

        EXPECT_TRUE(resultado.falhas.empty());
        if (caso.zip) {
            EXPECT_EQ(teste::conteudoDaPasta(pasta.path()), std::vector<std::string>{*caso.zip});
            const auto entradas = teste::entradasDoZip(pasta / *caso.zip);
            ASSERT_EQ(entradas.count(caso.nome), 1u);
            EXPECT_TRUE(entradas.at(caso.nome) == conteudo);
        } else {
            EXPECT_TRUE(resultado.compactados.empty());
            EXPECT_EQ(teste::conteudoDaPasta(pasta.path()), std::vector<std::string>{caso.nome});
        }
    }
}

TEST(CompactadorLog, PastaComNomeDeLogEPastaInexistenteSaoIgnoradas) {
    testsupport::TempDir pasta;
    // A folder named like a log is neither packed nor reported as a failure; a missing folder
    // gives an empty result rather than an error.
    std::filesystem::create_directory(pasta / "subpasta.txt");

    const auto naPasta = CompactadorLog(pasta.path()).compacta(Hoje);
    const auto semPasta = CompactadorLog(pasta / "nao-existe").compacta(Hoje);

    EXPECT_TRUE(naPasta.compactados.empty() && naPasta.falhas.empty());
    EXPECT_TRUE(semPasta.compactados.empty() && semPasta.falhas.empty());
    EXPECT_EQ(teste::conteudoDaPasta(pasta.path()), std::vector<std::string>{"subpasta.txt"});
}

TEST(CompactadorLog, ZipJaExistenteGanhaOArquivoSemPerderOQueTinha) {
    testsupport::TempDir pasta;
    const auto zip = pasta / "LogServidor20240301-2024-03-12.zip";
    // The existing archive already holds another entry; the log must be added alongside it.
    teste::criaZip(zip, {{"anterior.txt", "conteúdo anterior"}});
    const std::string conteudo = criaLog(pasta / "LogServidor20240301.txt", TamanhoMaximoLog + 1);

    const auto resultado = CompactadorLog(pasta.path()).compacta(Hoje);

    EXPECT_EQ(resultado.compactados.size(), 1u);
    const auto entradas = teste::entradasDoZip(zip);
    EXPECT_EQ(entradas.size(), 2u);
    // The ternary avoids at() throwing on a missing entry, so that case fails the expectation
    // instead of aborting the test.
    EXPECT_EQ(entradas.count("anterior.txt") ? entradas.at("anterior.txt") : "", "conteúdo anterior");
    EXPECT_TRUE(entradas.count("LogServidor20240301.txt") &&
                entradas.at("LogServidor20240301.txt") == conteudo);
}

// Whatever stands in the archive's way, the log stays untouched and the next file is still packed.
TEST(CompactadorLog, FalhaAoGravarOZipMantemOArquivoESegueParaOProximo) {
    struct Caso {
        const char* descricao;
        void (*ocupa)(const std::filesystem::path& zip);
    };
    // Two obstacles at the archive's path: a folder, and a file that is not a ZIP.
    const Caso casos[] = {
        {"uma pasta no lugar do zip",
         [](const std::filesystem::path& zip) { std::filesystem::create_directory(zip); }},
        {"um arquivo que não é zip",
         [](const std::filesystem::path& zip) { testsupport::writeFile(zip, "não é zip"); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        testsupport::TempDir pasta;
        const auto falho = pasta / "LogServidor20240301.txt";
        const auto zipFalho = pasta / "LogServidor20240301-2024-03-12.zip";
        const std::string conteudo = criaLog(falho, TamanhoMaximoLog + 1);
        // A second, distinct file shows that one failure does not stop the run.
        criaLog(pasta / "LogServidor20240302.txt", TamanhoMaximoLog + 2);
        caso.ocupa(zipFalho);

        const auto resultado = CompactadorLog(pasta.path()).compacta(Hoje);

        ASSERT_EQ(resultado.falhas.size(), 1u);
        EXPECT_EQ(resultado.falhas[0].arquivo, falho);
        // Only the fixed prefix is checked; the reason after "Motivo: " is not checked.
        EXPECT_TRUE(resultado.falhas[0].mensagem.starts_with("Falha ao compactar o arquivo de log " +
                                                             falho.string() + " em " + zipFalho.string() +
                                                             ". Motivo: "))
            << resultado.falhas[0].mensagem;
        EXPECT_TRUE(testsupport::readFile(falho) == conteudo);
        ASSERT_EQ(resultado.compactados.size(), 1u);
        EXPECT_EQ(resultado.compactados[0].arquivo, pasta / "LogServidor20240302.txt");
        // The failed log and the obstacle stay, while the second log is replaced by its archive.
        EXPECT_EQ(teste::conteudoDaPasta(pasta.path()),
                  (std::vector<std::string>{"LogServidor20240301-2024-03-12.zip", "LogServidor20240301.txt",
                                            "LogServidor20240302-2024-03-12.zip"}));
    }
}

TEST(CompactadorLog, DiscoCheioNoMeioDoZipNaoDeixaZipPelaMetadeNemApagaOArquivo) {
    testsupport::TempDir pasta;
    const auto log = pasta / "LogServidor20240301.txt";
    const std::string conteudo = criaLog(log, TamanhoMaximoLog + 1);

    ResultadoCompactacao resultado;
    {
        // The limit lives only in this scope, so the checks afterwards run without it.
        teste::LimiteTamanhoArquivo limite(1024 * 1024);
        // Without an active limit the compaction would succeed, and the checks below would fail
        // for the wrong reason.
        ASSERT_TRUE(limite.ativo());
        resultado = CompactadorLog(pasta.path()).compacta(Hoje);
    }

    EXPECT_TRUE(resultado.compactados.empty());
    ASSERT_EQ(resultado.falhas.size(), 1u);
    EXPECT_EQ(resultado.falhas[0].arquivo, log);
    // No partial archive is left behind: the folder holds only the original log.
    EXPECT_EQ(teste::conteudoDaPasta(pasta.path()), std::vector<std::string>{log.filename()});
    EXPECT_TRUE(testsupport::readFile(log) == conteudo);
}

TEST(CompactadorLog, PedidoDeParadaDeixaOsArquivosComoEstao) {
    testsupport::TempDir pasta;
    criaLog(pasta / "LogServidor20240301.txt", TamanhoMaximoLog + 1);
    std::stop_source parada;
    // The stop is requested before the call, so compacta must leave the folder exactly as it found
    // it.
    parada.request_stop();

    const auto resultado = CompactadorLog(pasta.path()).compacta(Hoje, parada.get_token());

    EXPECT_TRUE(resultado.compactados.empty());
    EXPECT_EQ(teste::conteudoDaPasta(pasta.path()), std::vector<std::string>{"LogServidor20240301.txt"});
}

} // namespace
} // namespace logs
