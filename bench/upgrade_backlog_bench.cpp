// The opening upgrade at the size of a real change log. For each size N the benchmark builds
// a demo database (forced writes on) brought to the complete schema, then N change items
// with three delivery rows each, 70 % of them delivered to every machine, and measures on
// copies of that database:
//   - the purge's two statements alone, ours and through isql-fb;
//   - the first opening after the backlog (the purge included), as "integweb upgrade" runs it,
//     split into the upgrade itself and the collection of the purged versions after it;
//   - a no-op opening right after;
//   - the configuration window's first opening on another copy: until the window can be shown,
//     and how much longer the collection it leaves running beside the window takes; then its
//     no-op opening;
// with the statements each sends and the peak memory of the process. With
// INTEGWEB_TEST_SERVER set (eval "$(bash scripts/firebird-server.sh start DIR)") it also runs,
// through the loopback server and with the database held open by another attachment (as the
// ERP's users hold it), the purge alone, the first opening and a no-op opening right after; and,
// for the first size, a no-op opening with 20 ms added to every packet on "lo" (tc netem, removed
// afterwards; where netem is not available, through a TCP relay that delays each direction by
// 20 ms, bench/atraso_tcp.py).
//
//   build/bench/upgrade_backlog_bench [N...]   (100000 1000000 by default)
#include "IsqlReplay.h"

#include "app/ContextoJanela.h"
#include "app/LoginValues.h"
#include "cli/PromptsTexto.h"
#include "cli/UpgradeCommand.h"
#include "config/ConfigServer.h"
#include "demo/DemoDatabase.h"
#include "integration/LimpaItensIntegrados.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double segundosDesde(Clock::time_point inicio) {
    return std::chrono::duration<double>(Clock::now() - inicio).count();
}

long picoMemoriaMiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

struct Medida {
    double segundos = 0;  // the whole run
    double recolha = 0;   // of which the collection of the purged versions, after the lock
    std::size_t instrucoes = 0;
    double semRecolha() const { return segundos - recolha; }
};

// "integweb upgrade" on the database, timed, counting the statements of the main connection.
Medida abertura(const std::string& local, const std::string& senha) {
    db::Connection c({local, "SYSDBA", senha});
    c.open();
    Medida m;
    std::optional<Clock::time_point> inicioRecolha;
    c.addObserver([&](const db::StatementEvent& e) {
        ++m.instrucoes;
        if (e.sql == "SELECT COUNT(*) FROM MVINTEGGERAL" && !inicioRecolha)
            inicioRecolha = Clock::now();
    });
    std::ostringstream saida, erros;
    const auto inicio = Clock::now();
    if (cli::runUpgrade(c, saida, erros, false) != 0)
        throw std::runtime_error("a atualização falhou: " + erros.str());
    m.segundos = segundosDesde(inicio);
    if (inicioRecolha)
        m.recolha = segundosDesde(*inicioRecolha);
    return m;
}

// The configuration window's logic, opened on the database: how long until it can be shown, and
// how much longer the collection it started beside it runs.
struct MedidaJanela {
    double ateMostrar = 0;
    double recolhaDepois = 0;
};
MedidaJanela aberturaJanela(const std::string& local, const std::string& senha) {
    db::Connection c({local, "SYSDBA", senha});
    c.open();
    std::ostringstream saida, erros;
    cli::PromptsTexto prompts(saida, erros);
    app::LoginValues login;
    app::ContextoJanela contexto{c, prompts, login, base::systemClock(), [](const std::string&) {}};
    config::ConfigServer janela(contexto);
    MedidaJanela m;
    auto inicio = Clock::now();
    janela.FormCreate();
    m.ateMostrar = segundosDesde(inicio);
    inicio = Clock::now();
    janela.aguardaRecolha();
    m.recolhaDepois = segundosDesde(inicio);
    janela.FormClose();
    if (prompts.houveFalha())
        throw std::runtime_error("a abertura da janela falhou: " + erros.str());
    return m;
}

// N change items; item i has delivery rows for machines 02, 03 and 04; 70 % are delivered
// everywhere, the others to one machine only.
void criaPendencias(const fs::path& banco, long n) {
    db::Connection c({banco.string(), "SYSDBA", "masterkey"});
    c.open();
    c.execute("DELETE FROM INTEGMAQUINA");
    c.execute("DELETE FROM MVINTEGGERAL");
    c.execute(fmt::format("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE E VARCHAR(1); BEGIN "
                          "WHILE (I <= {}) DO BEGIN "
                          "INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0, INCINTEGMAQUINA) "
                          "VALUES (:I, 'A', 'CLIENTE', :I, 'S'); "
                          "E = IIF(MOD(:I, 10) < 7, 'S', 'N'); "
                          "INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL, MAQUINAECF) "
                          "VALUES (:I, '02', 'S', 'NOW', '0000'); "
                          "INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL, MAQUINAECF) "
                          "VALUES (:I, '03', :E, 'NOW', '0000'); "
                          "INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL, MAQUINAECF) "
                          "VALUES (:I, '04', :E, 'NOW', '0000'); "
                          "I = I + 1; END END",
                          n));
    c.execute(fmt::format("SET GENERATOR G_ORDEMINTEG TO {}", n));
}

void copia(const fs::path& de, const fs::path& para, bool servidor) {
    fs::copy_file(de, para, fs::copy_options::overwrite_existing);
    if (servidor)
        if (const passwd* pw = getpwnam("firebird"))
            if (chown(para.c_str(), pw->pw_uid, pw->pw_gid) != 0)
                throw std::runtime_error("chown falhou");
}

bool tc(const std::string& args) {
    return std::system(("tc qdisc " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// Where the kernel has no netem (a container), a relay on loopback holds every chunk for the
// same delay in each direction, as netem on "lo" does for every packet.
class Retransmissor {
public:
    Retransmissor(int portaLocal, int portaDestino, double atraso) {
        const std::string script = std::string(INTEGWEB_BENCH_DIR) + "/atraso_tcp.py";
        const auto local = std::to_string(portaLocal), destino = std::to_string(portaDestino),
                   segundos = fmt::format("{}", atraso);
        pid_ = fork();
        if (pid_ == 0) {
            execl("/usr/bin/python3", "python3", script.c_str(), local.c_str(), destino.c_str(), segundos.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Ready once it accepts a connection.
        for (int tentativa = 0; pid_ > 0 && tentativa < 100; ++tentativa) {
            if (aceita(portaLocal))
                return;
            usleep(50000);
        }
        encerra();
        throw std::runtime_error("o retransmissor com atraso não iniciou");
    }
    ~Retransmissor() { encerra(); }
    Retransmissor(const Retransmissor&) = delete;
    Retransmissor& operator=(const Retransmissor&) = delete;

private:
    static bool aceita(int porta) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_port = htons(static_cast<std::uint16_t>(porta));
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0;
        close(s);
        return ok;
    }
    void encerra() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    pid_t pid_ = -1;
};

} // namespace

// A no-op opening through the loopback server without and with 20 ms added each way: netem on
// "lo" where the kernel has it (removed afterwards), else through a relay on port 3051.
std::string comLatencia(const std::string& local, const std::string& localAtrasado, const char* senha) {
    const auto sem = abertura(local, senha);
    if (tc("add dev lo root netem delay 20ms")) {
        Medida lenta;
        try {
            lenta = abertura(local, senha);
        } catch (...) {
            tc("del dev lo root");
            throw;
        }
        tc("del dev lo root");
        return fmt::format("Abertura sem mudanças pelo servidor: {:.2f} s sem latência, {:.2f} s com 20 ms por "
                           "pacote ({} instruções)",
                           sem.segundos, lenta.segundos, lenta.instrucoes);
    }
    // 20 ms each way, as netem on "lo" delays each packet once per direction.
    Retransmissor atraso(3051, 3050, 0.020);
    const auto lenta = abertura(localAtrasado, senha);
    return fmt::format("Abertura sem mudanças pelo servidor: {:.2f} s sem latência, {:.2f} s com 20 ms em cada "
                       "sentido ({} instruções; tc netem indisponível aqui, atraso aplicado por um retransmissor "
                       "TCP)",
                       sem.segundos, lenta.segundos, lenta.instrucoes);
}

int main(int argc, char** argv) {
    std::vector<long> tamanhos;
    for (int i = 1; i < argc; ++i)
        tamanhos.push_back(std::atol(argv[i]));
    if (tamanhos.empty())
        tamanhos = {100000, 1000000};
    const char* servidor = std::getenv("INTEGWEB_TEST_SERVER");
    const char* senhaServidor = std::getenv("INTEGWEB_TEST_SERVER_PASSWORD");
    const char* dadosServidor = std::getenv("INTEGWEB_TEST_SERVER_DIR");
    const fs::path pasta = dadosServidor ? fs::path(dadosServidor) : fs::temp_directory_path();
    try {
        const auto base = pasta / "backlog-base.fdb";
        fs::remove(base);
        demo::createDemoDatabase(base, true);
        abertura(base.string(), "masterkey"); // the complete schema, as after a first opening

        struct Janela {
            long n;
            double purga;
            MedidaJanela primeira, semMudancas;
        };
        std::vector<Janela> janelas;
        struct Servidor {
            long n;
            double purga;
            Medida primeira;
            double semMudancas;
        };
        std::vector<Servidor> servidores;
        std::optional<std::string> latencia;
        fmt::print("| N | purga (nossa) | purga (isql-fb) | primeira abertura até a recolha | razão | recolha "
                   "das versões excluídas | primeira abertura inteira | razão | instruções | "
                   "abertura sem mudanças | instruções | pico de memória "
                   "|\n|---|---|---|---|---|---|---|---|---|---|---|---|\n");
        for (long n : tamanhos) {
            const auto backlog = pasta / fmt::format("backlog-{}.fdb", n);
            copia(base, backlog, false);
            criaPendencias(backlog, n);

            // The purge alone, ours and isql's, each on its own copy.
            const auto purga = pasta / "backlog-purga.fdb";
            copia(backlog, purga, false);
            double nossa = 0;
            std::vector<bench::Instrucao> gravadas;
            {
                db::Connection c({purga.string(), "SYSDBA", "masterkey"});
                c.open();
                bench::Gravador gravador(c);
                const auto inicio = Clock::now();
                integracao::LimpaItensIntegrados(c);
                nossa = segundosDesde(inicio);
                gravadas = gravador.instrucoes();
            }
            copia(backlog, purga, false);
            const auto roteiro = pasta / "backlog-purga.sql";
            bench::gravaRoteiro(bench::montaRoteiroIsql(gravadas), roteiro);
            const auto isql = bench::executaIsql(purga.string(), "masterkey", roteiro);
            fs::remove(purga);

            if (std::getenv("INTEGWEB_BENCH_KEEP"))
                copia(backlog, pasta / fmt::format("backlog-{}-antes.fdb", n), false);
            copia(backlog, purga, false);
            janelas.push_back({n, nossa, aberturaJanela(purga.string(), "masterkey"),
                               aberturaJanela(purga.string(), "masterkey")});
            fs::remove(purga);
            if (servidor && senhaServidor) {
                const auto local = std::string(servidor) + ":" + purga.string();
                // The purge alone through the server, then the openings, each on a fresh copy.
                copia(backlog, purga, true);
                double purgaServidor = 0;
                {
                    db::Connection c({local, "SYSDBA", senhaServidor});
                    c.open();
                    const auto inicio = Clock::now();
                    integracao::LimpaItensIntegrados(c);
                    purgaServidor = segundosDesde(inicio);
                }
                copia(backlog, purga, true);
                // The ERP's users keep the database open: the server's collector runs meanwhile.
                db::Connection usuario({local, "SYSDBA", senhaServidor});
                usuario.open();
                const auto primeiraServidor = abertura(local, senhaServidor);
                const auto semServidor = abertura(local, senhaServidor);
                servidores.push_back({n, purgaServidor, primeiraServidor, semServidor.segundos});
                if (n == tamanhos.front())
                    latencia = comLatencia(local, "127.0.0.1/3051:" + purga.string(), senhaServidor);
                usuario.close();
                fs::remove(purga);
            }
            const auto primeira = abertura(backlog.string(), "masterkey");
            const auto semMudancas = abertura(backlog.string(), "masterkey");
            fmt::print("| {} | {:.2f} s | {:.2f} s | {:.2f} s | {:.2f} × | {:.2f} s | {:.2f} s | {:.2f} × | {} | "
                       "{:.2f} s | {} | {} MiB |\n",
                       n, nossa, isql.segundos, primeira.semRecolha(), primeira.semRecolha() / nossa,
                       primeira.recolha, primeira.segundos, primeira.segundos / nossa, primeira.instrucoes,
                       semMudancas.segundos, semMudancas.instrucoes, picoMemoriaMiB());
            std::fflush(stdout);

            if (!std::getenv("INTEGWEB_BENCH_KEEP"))
                fs::remove(backlog);
        }
        fs::remove(base);

        if (!servidores.empty()) {
            fmt::print("\nServidor em loopback, com a base aberta por outra conexão (como a do ERP)\n\n| N | purga "
                       "pelo servidor | primeira abertura até a recolha | razão | recolha das versões excluídas | "
                       "primeira abertura inteira | razão | abertura sem mudanças logo depois |\n"
                       "|---|---|---|---|---|---|---|---|\n");
            for (const auto& v : servidores)
                fmt::print("| {} | {:.2f} s | {:.2f} s | {:.2f} × | {:.2f} s | {:.2f} s | {:.2f} × | {:.2f} s |\n",
                           v.n, v.purga, v.primeira.semRecolha(), v.primeira.semRecolha() / v.purga,
                           v.primeira.recolha, v.primeira.segundos, v.primeira.segundos / v.purga, v.semMudancas);
            if (latencia)
                fmt::print("\n{}\n", *latencia);
        }
        fmt::print("\nJanela Configuração\n\n| N | purga (nossa) | primeira abertura até mostrar | razão | recolha ao "
                   "lado da janela, depois de mostrar | abertura sem mudanças até mostrar |\n|---|---|---|---|---|---|\n");
        for (const auto& j : janelas)
            fmt::print("| {} | {:.2f} s | {:.2f} s | {:.2f} × | {:.2f} s | {:.2f} s |\n", j.n, j.purga,
                       j.primeira.ateMostrar, j.primeira.ateMostrar / j.purga, j.primeira.recolhaDepois,
                       j.semMudancas.ateMostrar);
    } catch (const std::exception& e) {
        tc("del dev lo root");
        fmt::print(stderr, "{}\n", e.what());
        return 1;
    }
    return 0;
}
