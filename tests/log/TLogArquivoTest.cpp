/*
 * Exercises the file logger end to end in a temporary folder with a fake clock: creating the
 * folder and the day's file with a start line, one line per level, thread ids, switching files at
 * midnight, writing everything in order when destroyed, concurrent writers, folder and disk
 * failures, and zipping large files from other days. Each test reads the file back through
 * linhasDe and compares whole lines, usually after flush(), which brings the written lines into
 * the file before reading. Destroying the logger adds the end line, so tests that need it close a
 * scope first.
 */
#include "log/TLogArquivo.h"

#include "ArquivoZip.h"
#include "LimiteTamanhoArquivo.h"
#include "ArquivosDeLog.h"
#include "support/RelogioFalso.h"
#include "support/TempDir.h"
#include "base/Paths.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <latch>
#include <map>
#include <regex>
#include <thread>
#include <unistd.h>

namespace logs {
namespace {

namespace fs = std::filesystem;
using testsupport::horaLocal;
using teste::linhasDe;
using testsupport::RelogioFalso;

// The start and end markers as they appear after the timestamp and thread id, with the sender
// TLogArquivo padded to 32 characters.
const std::string Inicio = "INFO : [TLogArquivo                     ] **** Log iniciado ****";
const std::string Fim = "INFO : [TLogArquivo                     ] **** Log finalizado ****";

// Formats the calling thread's kernel id (gettid) the same way the log line does, in eight
// uppercase hex digits, so tests can match lines to the thread that wrote them.
std::string idDaThread() {
    return fmt::format("{:08X}", static_cast<unsigned>(::gettid()));
}

// The parts of a line, or nothing when it does not have the layout of the log.
struct Linha {
    std::string hora, thread, nivel, remetente, mensagem;
};
// The pattern accepts only the four level words and an eight-digit uppercase hex thread; the
// sender group keeps its padding, and the message runs to the end of the line. It is static so it
// is compiled only once.
std::optional<Linha> analisa(const std::string& texto) {
    static const std::regex layout(
        R"(^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}) ([0-9A-F]{8}) (INFO|ERRO|ALERTA|DEBUG) : \[([^\]]*)\] (.*)$)");
    std::smatch m;
    if (!std::regex_match(texto, m, layout))
        return std::nullopt;
    return Linha{m[1], m[2], m[3], m[4], m[5]};
}

class TLogArquivoTeste : public ::testing::Test {
protected:
    testsupport::TempDir pasta;
    // A fixed fake time makes file names and timestamps predictable; tests move it with ajusta.
    RelogioFalso relogio{horaLocal(2024, 3, 5, 14, 22, 1)};
    // The folder is two levels deep and does not exist yet, so the logger has to create the parent
    // folders too.
    const fs::path pastaLog = pasta / "console" / "log";

    // The day is given in the compact "yyyymmdd" form, so arquivoDoDia("20240305") gives
    // LogServidor20240305.txt.
    fs::path arquivoDoDia(const std::string& dia) const { return pastaLog / ("LogServidor" + dia + ".txt"); }
};

TEST_F(TLogArquivoTeste, CriaAPastaEAbreOArquivoDoDiaComALinhaDeInicio) {
    TLogArquivo log(pastaLog, "Servidor", relogio);
    log.flush();

    EXPECT_EQ(log.PastaLog(), pastaLog);
    EXPECT_EQ(log.NomeArquivoAtual(), arquivoDoDia("20240305"));
    EXPECT_EQ(teste::conteudoDaPasta(pastaLog), std::vector<std::string>{"LogServidor20240305.txt"});
    EXPECT_EQ(linhasDe(arquivoDoDia("20240305")),
              std::vector<std::string>{"2024-03-05 14:22:01 " + idDaThread() + " " + Inicio});
}

// The member pointer type must match the level methods exactly, including noexcept.
TEST_F(TLogArquivoTeste, CadaNivelEscreveSuaLinha) {
    using Metodo = void (TLogArquivo::*)(std::string_view, std::string_view) noexcept;
    const std::pair<Metodo, std::string> casos[] = {
        {&TLogArquivo::Info, "INFO"},
        {&TLogArquivo::Erro, "ERRO"},
        {&TLogArquivo::Alerta, "ALERTA"},
        {&TLogArquivo::Debug, "DEBUG"},
    };
    TLogArquivo log(pastaLog, "Servidor", relogio);
    // The clock moves after construction, so the level lines carry 09:05:07, while the start line,
    // skipped by begin() + 1, keeps the earlier time.
    relogio.ajusta(horaLocal(2024, 3, 5, 9, 5, 7));
    for (const auto& [metodo, nivel] : casos)
        (log.*metodo)("TConexao", "mensagem " + nivel);
    log.Escreve("", NivelLog::Alerta, "sem remetente");
    // A 35-character sender passes through uncut, as in the formatting tests.
    log.Info(std::string(35, 'X'), "remetente longo");
    log.flush();

    const std::string prefixo = "2024-03-05 09:05:07 " + idDaThread() + " ";
    const auto linhas = linhasDe(arquivoDoDia("20240305"));
    EXPECT_EQ(std::vector<std::string>(linhas.begin() + 1, linhas.end()),
              (std::vector<std::string>{
                  prefixo + "INFO : [TConexao                        ] mensagem INFO",
                  prefixo + "ERRO : [TConexao                        ] mensagem ERRO",
                  prefixo + "ALERTA : [TConexao                        ] mensagem ALERTA",
                  prefixo + "DEBUG : [TConexao                        ] mensagem DEBUG",
                  prefixo + "ALERTA : [*] sem remetente",
                  prefixo + "INFO : [" + std::string(35, 'X') + "] remetente longo",
              }));
}

TEST_F(TLogArquivoTeste, LinhaLevaOIdentificadorDaThreadQueAEscreveu) {
    TLogArquivo log(pastaLog, "Servidor", relogio);
    std::string idDaOutra;
    // The other thread's id is taken inside that thread, and join() happens before it is read.
    std::thread([&] {
        idDaOutra = idDaThread();
        log.Info("", "da outra thread");
    }).join();
    log.Info("", "desta thread");
    log.flush();

    const auto linhas = linhasDe(arquivoDoDia("20240305"));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(analisa(linhas[1]).value_or(Linha{}).thread, idDaOutra);
    EXPECT_EQ(analisa(linhas[2]).value_or(Linha{}).thread, idDaThread());
    // This check makes sure the two ids really differ, so the two checks above can tell the
    // threads apart.
    EXPECT_NE(idDaOutra, idDaThread());
}

// The file is chosen by the clock at the time of each call. The new day's file gets no start line
// of its own, and the end line goes to whichever file is current when the logger is destroyed.
TEST_F(TLogArquivoTeste, ViradaDaMeiaNoiteSegueNoArquivoDoNovoDiaSemNovaLinhaDeInicio) {
    relogio.ajusta(horaLocal(2024, 3, 5, 23, 59, 59));
    {
        TLogArquivo log(pastaLog, "Servidor", relogio);
        log.Info("", "antes");
        relogio.ajusta(horaLocal(2024, 3, 6, 0, 0, 0));
        // NomeArquivoAtual already names the new day's file as soon as the clock moves, before any
        // line is written there.
        EXPECT_EQ(log.NomeArquivoAtual(), arquivoDoDia("20240306"));
        log.Info("", "depois");
    }

    const std::string id = idDaThread();
    EXPECT_EQ(linhasDe(arquivoDoDia("20240305")),
              (std::vector<std::string>{"2024-03-05 23:59:59 " + id + " " + Inicio,
                                        "2024-03-05 23:59:59 " + id + " INFO : [*] antes"}));
    EXPECT_EQ(linhasDe(arquivoDoDia("20240306")),
              (std::vector<std::string>{"2024-03-06 00:00:00 " + id + " INFO : [*] depois",
                                        "2024-03-06 00:00:00 " + id + " " + Fim}));
}

TEST_F(TLogArquivoTeste, AoTerminarGravaTudoQueFoiPedidoEmOrdem) {
    constexpr int Quantidade = 5000;
    {
        TLogArquivo log(pastaLog, "Servidor", relogio);
        for (int i = 0; i < Quantidade; ++i)
            log.Debug("", fmt::format("linha {}", i));
    }

    const auto linhas = linhasDe(arquivoDoDia("20240305"));
    // Two lines more than the count, for the start and end markers.
    ASSERT_EQ(linhas.size(), Quantidade + 2u);
    EXPECT_TRUE(linhas.front().ends_with(Inicio));
    for (int i = 0; i < Quantidade; ++i)
        ASSERT_TRUE(linhas[i + 1].ends_with(fmt::format("] linha {}", i))) << linhas[i + 1];
    EXPECT_TRUE(linhas.back().ends_with(Fim));
}

// After encerra() the end line is written, yet later lines are still appended after it rather than
// dropped.
TEST_F(TLogArquivoTeste, LinhasDepoisDoEncerramentoAindaChegamAoArquivo) {
    TLogArquivo log(pastaLog, "Servidor", relogio);
    log.encerra();
    log.Erro("TSessao", "tardia");
    log.flush();

    const auto linhas = linhasDe(arquivoDoDia("20240305"));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_TRUE(linhas[1].ends_with(Fim));
    EXPECT_TRUE(linhas[2].ends_with("ERRO : [TSessao                         ] tardia"));
}

TEST_F(TLogArquivoTeste, VariasThreadsAoMesmoTempoSemPerderNemMisturarLinhas) {
    constexpr int Threads = 8;
    constexpr int PorThread = 3000;
    TLogArquivo log(pastaLog, "Servidor", relogio);
    std::vector<std::string> ids(Threads);
    // The latch releases all eight writers at once to get as much interleaving as possible.
    std::latch largada(Threads);
    std::vector<std::thread> escritores;
    for (int t = 0; t < Threads; ++t)
        escritores.emplace_back([&, t] {
            ids[t] = idDaThread();
            largada.arrive_and_wait();
            for (int n = 0; n < PorThread; ++n)
                log.Info(fmt::format("Escritor{}", t), fmt::format("{} {}", t, n));
        });
    for (auto& escritor : escritores)
        escritor.join();
    log.flush();

    const auto linhas = linhasDe(arquivoDoDia("20240305"));
    // One start line plus 8 × 3000 = 24001; there is no end line yet because the logger is still
    // alive.
    ASSERT_EQ(linhas.size(), 1u + Threads * PorThread);
    std::vector<int> proxima(Threads, 0);
    for (std::size_t i = 1; i < linhas.size(); ++i) {
        const auto linha = analisa(linhas[i]);
        ASSERT_TRUE(linha) << "linha mal formada: " << linhas[i];
        int t = -1, n = -1;
        ASSERT_EQ(std::sscanf(linha->mensagem.c_str(), "%d %d", &t, &n), 2) << linhas[i];
        ASSERT_TRUE(t >= 0 && t < Threads) << linhas[i];
        // The sender is compared with its padding to 32 characters, as the regex group keeps it.
        EXPECT_EQ(linha->remetente, fmt::format("{:<32}", fmt::format("Escritor{}", t)));
        EXPECT_EQ(linha->thread, ids[t]);
        // proxima[t] is the next number expected from thread t: lines from different threads may
        // interleave, but each thread's own lines must come in sequence.
        ASSERT_EQ(n, proxima[t]) << "ordem da thread " << t << " quebrada";
        ++proxima[t];
    }
    EXPECT_EQ(proxima, std::vector<int>(Threads, PorThread));
}

// A path below a regular file can never become a folder. The logger must not throw, the lines are
// lost, compaction reports nothing, and the existing file stays untouched.
TEST_F(TLogArquivoTeste, PastaQueNaoPodeSerCriadaPerdeAsLinhasEmSilencio) {
    testsupport::writeFile(pasta / "arquivo", "conteúdo");
    const fs::path impossivel = pasta / "arquivo" / "log";
    {
        TLogArquivo log(impossivel, "Servidor", relogio);
        log.Erro("TConexao", "perdida");
        log.flush();
        EXPECT_EQ(log.NomeArquivoAtual(), impossivel / "LogServidor20240305.txt");
        EXPECT_TRUE(log.compactarAgora().compactados.empty());
    }
    EXPECT_EQ(teste::conteudoDaPasta(pasta.path()), std::vector<std::string>{"arquivo"});
    EXPECT_EQ(testsupport::readFile(pasta / "arquivo"), "conteúdo");
}

// A folder removed while the logger runs is not recreated, so that line and the end line are lost;
// a new logger creates the folder again with only its start line.
TEST_F(TLogArquivoTeste, PastaApagadaDuranteAExecucaoPerdeLinhasAteONovoInicio) {
    {
        TLogArquivo log(pastaLog, "Servidor", relogio);
        log.flush();
        fs::remove_all(pastaLog);
        log.Info("", "perdida");
        log.flush();
        EXPECT_FALSE(fs::exists(pastaLog));
    }
    EXPECT_FALSE(fs::exists(pastaLog));

    TLogArquivo novo(pastaLog, "Servidor", relogio);
    novo.flush();
    const auto linhas = linhasDe(arquivoDoDia("20240305"));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_TRUE(linhas[0].ends_with(Inicio));
}

// /dev/full fails every write with ENOSPC. Making the day's file a symlink to it forces every
// write to fail, and the logger must keep going and write normally once the day's file changes.
TEST_F(TLogArquivoTeste, DiscoCheioNaoDerrubaOEscritor) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "sem /dev/full";
    fs::create_directories(pastaLog);
    fs::create_symlink("/dev/full", arquivoDoDia("20240305"));
    TLogArquivo log(pastaLog, "Servidor", relogio);
    for (int i = 0; i < 100; ++i)
        log.Erro("", "sem espaço");
    log.flush();

    relogio.ajusta(horaLocal(2024, 3, 6, 8, 0, 0));
    log.Info("", "dia seguinte");
    log.flush();

    // The next day's file holds only the line written that day, with no start line.
    EXPECT_EQ(linhasDe(arquivoDoDia("20240306")),
              std::vector<std::string>{"2024-03-06 08:00:00 " + idDaThread() + " INFO : [*] dia seguinte"});
}

// The size limit leaves room for only 10 more bytes, so the 200-character line cannot fit. The
// file must end up exactly as it was before, and the logger must keep working once the limit is
// lifted.
TEST_F(TLogArquivoTeste, GravacaoInterrompidaNaoDeixaLinhaPelaMetade) {
    TLogArquivo log(pastaLog, "Servidor", relogio);
    log.flush();
    const auto arquivo = arquivoDoDia("20240305");
    const std::string antes = testsupport::readFile(arquivo);
    {
        // Room for a few bytes only: the write starts and cannot finish.
        teste::LimiteTamanhoArquivo limite(antes.size() + 10);
        // setrlimit can fail; without the limit in place the test would prove nothing.
        ASSERT_TRUE(limite.ativo());
        log.Info("", std::string(200, 'x'));
        log.flush();
    }
    EXPECT_EQ(testsupport::readFile(arquivo), antes);

    log.Info("", "seguinte");
    log.flush();
    const auto linhas = linhasDe(arquivo);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_TRUE(linhas[1].ends_with("INFO : [*] seguinte"));
}

TEST_F(TLogArquivoTeste, ProgramaEscreveNaPastaLogAoLadoDoExecutavel) {
    // LogArquivo() returns the process-wide instance, the same one Instancia() returns. Because
    // the override is reset right after, the checks below show that the folder stays the one
    // chosen when the instance was made.
    base::overrideExecutableDir(pasta.path());
    TLogArquivo& log = LogArquivo();
    base::overrideExecutableDir({});
    EXPECT_EQ(&log, &TLogArquivo::Instancia());
    log.Info("TMenuPrin", "programa");
    log.flush();

    EXPECT_EQ(log.PastaLog(), pasta / "log");
    // The program name is the stem of the executable that /proc/self/exe points to.
    const std::string programa = fs::read_symlink("/proc/self/exe").stem().string();
    const auto arquivos = teste::conteudoDaPasta(pasta / "log");
    ASSERT_EQ(arquivos.size(), 1u);
    // Only the shape of the date is checked, because this instance uses the real clock.
    EXPECT_TRUE(std::regex_match(arquivos[0], std::regex("Log" + programa + R"(\d{8}\.txt)"))) << arquivos[0];
    EXPECT_EQ(log.NomeArquivoAtual(), pasta / "log" / arquivos[0]);
    const auto linhas = linhasDe(pasta / "log" / arquivos[0]);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_TRUE(linhas[0].ends_with(Inicio));
    EXPECT_TRUE(linhas[1].ends_with("INFO : [TMenuPrin                       ] programa"));
}

// The two ways in: the login's background run and the command line's synchronous one.
struct Compactacao {
    const char* nome;
    ResultadoCompactacao (*executa)(TLogArquivo&);
};
// Each compaction test runs once per entry; the first entry starts the background run and then
// waits for it, and both entries yield a ResultadoCompactacao.
const Compactacao Compactacoes[] = {
    {"ValidaTamanhoLogs",
     [](TLogArquivo& log) {
         log.ValidaTamanhoLogs();
         return log.aguardaCompactacao();
     }},
    {"compactarAgora", [](TLogArquivo& log) { return log.compactarAgora(); }},
};

TEST_F(TLogArquivoTeste, CompactaOsLogsGrandesDeOutrosDias) {
    for (const auto& compactacao : Compactacoes) {
        SCOPED_TRACE(compactacao.nome);
        relogio.ajusta(horaLocal(2024, 3, 12, 10, 0, 0));
        TLogArquivo log(pastaLog, "Servidor", relogio);
        // One byte over TamanhoMaximoLog, and pseudo-random so that it does not compress.
        const std::string conteudo = teste::conteudoDeTeste(TamanhoMaximoLog + 1);
        testsupport::writeFile(arquivoDoDia("20240301"), conteudo);
        // Today's file is being written: over the limit, it still stays.
        log.flush();
        // Today's file is grown past the limit after the flush, and it must still stay as plain
        // text.
        std::filesystem::resize_file(arquivoDoDia("20240312"), TamanhoMaximoLog + 1);

        const auto resultado = compactacao.executa(log);

        EXPECT_TRUE(resultado.falhas.empty());
        ASSERT_EQ(resultado.compactados.size(), 1u);
        // The zip is named from the file's compact day and today's date in ISO form: 20240301
        // compacted on 2024-03-12 gives LogServidor20240301-2024-03-12.zip. The listing below
        // shows the source text file is removed.
        EXPECT_EQ(resultado.compactados[0].arquivoZip, pastaLog / "LogServidor20240301-2024-03-12.zip");
        EXPECT_EQ(
            teste::conteudoDaPasta(pastaLog),
            (std::vector<std::string>{"LogServidor20240301-2024-03-12.zip", "LogServidor20240312.txt"}));
        EXPECT_TRUE(teste::entradasDoZip(resultado.compactados[0].arquivoZip) ==
                    (std::map<std::string, std::string>{{"LogServidor20240301.txt", conteudo}}));
        // Clearing the folder lets the next entry start from an empty folder; the logger of that
        // entry recreates it.
        fs::remove_all(pastaLog);
    }
}

TEST_F(TLogArquivoTeste, FalhaDaCompactacaoVaiParaOLogComoErro) {
    for (const auto& compactacao : Compactacoes) {
        SCOPED_TRACE(compactacao.nome);
        relogio.ajusta(horaLocal(2024, 3, 12, 10, 0, 0));
        TLogArquivo log(pastaLog, "Servidor", relogio);
        testsupport::writeFile(arquivoDoDia("20240301"), teste::conteudoDeTeste(TamanhoMaximoLog + 1));
        // A folder already standing at the zip's name makes the compaction fail, so the failure
        // path can be checked.
        fs::create_directory(pastaLog / "LogServidor20240301-2024-03-12.zip");

        const auto resultado = compactacao.executa(log);
        log.flush();

        EXPECT_TRUE(resultado.compactados.empty());
        ASSERT_EQ(resultado.falhas.size(), 1u);
        // On failure the source file stays in place at full size.
        EXPECT_EQ(fs::file_size(arquivoDoDia("20240301")), TamanhoMaximoLog + 1);
        const auto linhas = linhasDe(arquivoDoDia("20240312"));
        // The start line, then the single error line written by the compaction.
        ASSERT_EQ(linhas.size(), 2u);
        const auto erro = analisa(linhas[1]);
        ASSERT_TRUE(erro) << linhas[1];
        EXPECT_EQ(erro->nivel, "ERRO");
        EXPECT_EQ(erro->remetente, fmt::format("{:<32}", "CompactadorLog"));
        EXPECT_EQ(erro->mensagem, resultado.falhas[0].mensagem);
        fs::remove_all(pastaLog);
    }
}

// Waiting when no compaction was started returns an empty result right away.
TEST_F(TLogArquivoTeste, AguardarSemCompactacaoIniciadaNaoTemResultado) {
    TLogArquivo log(pastaLog, "Servidor", relogio);
    const auto resultado = log.aguardaCompactacao();
    EXPECT_TRUE(resultado.compactados.empty() && resultado.falhas.empty());
}

} // namespace
} // namespace logs
