// The console over a slow link. Each row runs on the loopback server twice: straight to the
// server (the LAN) and through a relay that holds every chunk 20 ms in each direction
// (atraso_tcp.py), which also counts the round trips (a burst to the server followed by a
// burst back). Beside our figures, where there is an equivalent, isql-fb through the same
// relay: the same statements replayed (IsqlReplay), or the same questions.
//
// Rows: attaching and reading what "integweb info" prints; a no-op "integweb upgrade"; the
// configuration window's opening (its logic, FormCreate, until the window can be shown); the
// "Filiais" window's opening (CadFilial::FormCreate). The database is the demo ERP database
// brought to the complete schema first, so both openings are no-ops.
//
// Uses the server of INTEGWEB_TEST_SERVER (eval "$(bash scripts/firebird-server.sh start DIR)");
// without one it starts its own the same way on port 3050 and stops it at the end.
//
//   build/bench/enlace_lento_bench [rodadas]   (1 by default; the median is printed)
#include "IsqlReplay.h"

#include "app/ContextoJanela.h"
#include "app/LoginValues.h"
#include "cli/PromptsTexto.h"
#include "cli/UpgradeCommand.h"
#include "config/ConfigServer.h"
#include "demo/DemoDatabase.h"
#include "registry/CadFilial.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int portaServidor = 3050;
constexpr int portaAtraso = 3052;
constexpr double atraso = 0.020;

double segundosDesde(Clock::time_point inicio) {
    return std::chrono::duration<double>(Clock::now() - inicio).count();
}

bool aceita(int porta) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(static_cast<std::uint16_t>(porta));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0;
    close(s);
    return ok;
}

// The relay with its round-trip count.
class Retransmissor {
public:
    explicit Retransmissor(const fs::path& contagem) : contagem_(contagem) {
        const std::string script = std::string(INTEGWEB_BENCH_DIR) + "/atraso_tcp.py";
        const auto local = std::to_string(portaAtraso), destino = std::to_string(portaServidor),
                   segundos = fmt::format("{}", atraso);
        pid_ = fork();
        if (pid_ == 0) {
            execl("/usr/bin/python3", "python3", script.c_str(), local.c_str(), destino.c_str(),
                  segundos.c_str(), contagem.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int tentativa = 0; pid_ > 0 && tentativa < 100; ++tentativa) {
            usleep(50000);
            if (aceita(portaAtraso))
                return;
        }
        encerra();
        throw std::runtime_error("o retransmissor com atraso não iniciou");
    }
    ~Retransmissor() { encerra(); }
    Retransmissor(const Retransmissor&) = delete;
    Retransmissor& operator=(const Retransmissor&) = delete;

    // Round trips so far, over every connection (the probe of the constructor included).
    long idasEVoltas() const {
        std::ifstream in(contagem_);
        long n = 0;
        in >> n;
        return n;
    }

private:
    void encerra() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    fs::path contagem_;
    pid_t pid_ = -1;
};

// The server of the tests: the one in the environment, or one of our own.
class Servidor {
public:
    Servidor() {
        if (const char* senha = std::getenv("INTEGWEB_TEST_SERVER_PASSWORD");
            senha && std::getenv("INTEGWEB_TEST_SERVER")) {
            senha_ = senha;
            const char* dir = std::getenv("INTEGWEB_TEST_SERVER_DIR");
            pasta_ = dir ? fs::path(dir) : fs::temp_directory_path();
            return;
        }
        estado_ = fs::temp_directory_path() / "integweb-enlace-lento";
        const auto comando = fmt::format("bash {}/../scripts/firebird-server.sh start {}", INTEGWEB_BENCH_DIR,
                                         estado_.string());
        FILE* p = popen(comando.c_str(), "r");
        if (!p)
            throw std::runtime_error("o servidor não iniciou");
        char linha[1024];
        while (std::fgets(linha, sizeof linha, p)) {
            std::string l(linha);
            while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
                l.pop_back();
            auto valor = [&](std::string_view chave) -> std::optional<std::string> {
                const auto prefixo = fmt::format("export {}=", chave);
                if (l.starts_with(prefixo))
                    return l.substr(prefixo.size());
                return std::nullopt;
            };
            if (auto v = valor("INTEGWEB_TEST_SERVER_PASSWORD"))
                senha_ = *v;
            if (auto v = valor("INTEGWEB_TEST_SERVER_DIR"))
                pasta_ = *v;
        }
        if (pclose(p) != 0 || senha_.empty())
            throw std::runtime_error("o servidor de testes não iniciou (a porta 3050 está ocupada?)");
    }
    ~Servidor() {
        if (!estado_.empty())
            std::system(fmt::format("bash {}/../scripts/firebird-server.sh stop {}", INTEGWEB_BENCH_DIR,
                                    estado_.string())
                            .c_str());
    }
    const std::string& senha() const { return senha_; }
    const fs::path& pasta() const { return pasta_; }

private:
    fs::path estado_;
    std::string senha_;
    fs::path pasta_;
};

void paraFirebird(const fs::path& arquivo) {
    if (const passwd* pw = getpwnam("firebird"))
        if (chown(arquivo.c_str(), pw->pw_uid, pw->pw_gid) != 0)
            throw std::runtime_error(fmt::format("chown de {} falhou", arquivo.string()));
}

struct Caminho {
    std::string rotulo;
    std::string prefixo; // "localhost:" or "localhost/3052:"
    const Retransmissor* contador = nullptr;
};

// With INTEGWEB_BENCH_DETALHE set, the slow run of each row lists its statements with the
// round trips between each and the next (the statement's own and what the code did before the
// next one), to see where they go.
const Retransmissor* detalhe = nullptr;

struct Medida {
    double segundos = 0;
    long idasEVoltas = -1;
    std::vector<bench::Instrucao> gravadas;
};

// What a row measures: from inicia() to para(), time and round trips.
class Cronometro {
public:
    explicit Cronometro(const Retransmissor* contador) : contador_(contador) {}
    void inicia() {
        voltas_ = contador_ ? contador_->idasEVoltas() : 0;
        inicio_ = Clock::now();
    }
    void para(Medida& m) {
        m.segundos = segundosDesde(inicio_);
        if (contador_) {
            usleep(100000); // the relay writes its count as the last answer leaves
            m.idasEVoltas = contador_->idasEVoltas() - voltas_;
        }
    }

private:
    const Retransmissor* contador_;
    long voltas_ = 0;
    Clock::time_point inicio_;
};

// One row: what it does on an open connection (or opening it itself).
struct Linha {
    std::string nome;
    // Runs the step on the database at `local`, measuring what the row is about; records its
    // statements meanwhile when asked.
    std::function<void(const std::string& local, const std::string& senha, Cronometro&, Medida&, bool grava)>
        passo;
    // isql's equivalent: the recorded statements (replay), or a script of its own; none when empty.
    bool replayIsql = false;
    std::string roteiroIsql;
};

Medida mede(const Linha& linha, const Caminho& caminho, const fs::path& banco, const std::string& senha,
            bool grava) {
    Medida m;
    Cronometro cronometro(caminho.contador);
    detalhe = caminho.contador;
    linha.passo(caminho.prefixo + banco.string(), senha, cronometro, m, grava);
    return m;
}

// Every statement of the main connection while the step runs.
class Gravacao {
public:
    Gravacao(db::Connection& c, Medida& m, bool grava)
        : conexao_(c), destino_(grava ? &m.gravadas : nullptr) {
        if (destino_)
            gravador_.emplace(c);
        if (detalhe && !grava && std::getenv("INTEGWEB_BENCH_DETALHE")) {
            ultima_ = detalhe->idasEVoltas();
            observador_ = c.addObserver([this](const db::StatementEvent& e) { anota(e.sql); });
        }
    }
    ~Gravacao() {
        if (destino_ && gravador_)
            *destino_ = gravador_->instrucoes();
        if (observador_) {
            conexao_.removeObserver(observador_);
            anota("(fim)");
        }
    }

private:
    void anota(const std::string& sql) {
        const long agora = detalhe->idasEVoltas();
        fmt::print(stderr, "{:4} | {}\n", agora - ultima_, texto_.substr(0, 110));
        ultima_ = agora;
        texto_ = sql;
        for (auto& ch : texto_)
            if (ch == '\r' || ch == '\n')
                ch = ' ';
    }
    db::Connection& conexao_;
    std::vector<bench::Instrucao>* destino_;
    std::optional<bench::Gravador> gravador_;
    int observador_ = 0;
    long ultima_ = 0;
    std::string texto_ = "(início)";
};

std::vector<Linha> linhas() {
    std::vector<Linha> l;
    l.push_back({"integweb info (conexão e leituras)",
                 [](const std::string& local, const std::string& senha, Cronometro& t, Medida& m, bool) {
                     t.inicia();
                     db::Connection c({local, "SYSDBA", senha});
                     c.open();
                     (void)c.engineVersion();
                     (void)c.odsVersion();
                     t.para(m);
                 },
                 false,
                 "SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE;\n"
                 "SELECT MON$ODS_MAJOR, MON$ODS_MINOR FROM MON$DATABASE;\n"});
    l.push_back(
        {"integweb upgrade, sem mudanças",
         [](const std::string& local, const std::string& senha, Cronometro& t, Medida& m, bool grava) {
             // As the command runs: attach, upgrade, detach.
             t.inicia();
             {
                 db::Connection c({local, "SYSDBA", senha});
                 c.open();
                 Gravacao gravacao(c, m, grava);
                 std::ostringstream saida, erros;
                 if (cli::runUpgrade(c, saida, erros, false) != 0)
                     throw std::runtime_error("a atualização falhou: " + erros.str());
             }
             t.para(m);
         },
         true,
         {}});
    l.push_back(
        {"Configuração: abertura sem mudanças",
         [](const std::string& local, const std::string& senha, Cronometro& t, Medida& m, bool grava) {
             db::Connection c({local, "SYSDBA", senha});
             c.open();
             std::ostringstream saida, erros;
             cli::PromptsTexto prompts(saida, erros);
             app::LoginValues login;
             app::ContextoJanela contexto{c, prompts, login, base::systemClock(), [](const std::string&) {}};
             config::ConfigServer janela(contexto);
             {
                 Gravacao gravacao(c, m, grava);
                 t.inicia();
                 janela.FormCreate();
                 t.para(m);
             }
             janela.aguardaRecolha();
             janela.FormClose();
             if (prompts.houveFalha())
                 throw std::runtime_error("a abertura da janela falhou: " + erros.str());
         },
         true,
         {}});
    l.push_back(
        {"Filiais: abertura",
         [](const std::string& local, const std::string& senha, Cronometro& t, Medida& m, bool grava) {
             db::Connection c({local, "SYSDBA", senha});
             c.open();
             Gravacao gravacao(c, m, grava);
             registry::CadFilial janela(c);
             t.inicia();
             janela.FormCreate();
             t.para(m);
         },
         true,
         {}});
    return l;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rodadas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    try {
        Servidor servidor;
        const fs::path banco = servidor.pasta() / "enlace-lento.fdb";
        fs::remove(banco);
        demo::createDemoDatabase(banco, true);
        paraFirebird(banco);
        const fs::path contagem = fs::temp_directory_path() / "integweb-enlace-lento-voltas";
        Retransmissor retransmissor(contagem);
        const Caminho lan{"LAN", "localhost:", nullptr};
        const Caminho lento{"20 ms", fmt::format("localhost/{}:", portaAtraso), &retransmissor};
        {
            // The complete schema first: every opening measured is a no-op.
            std::ostringstream saida, erros;
            db::Connection c({lan.prefixo + banco.string(), "SYSDBA", servidor.senha()});
            c.open();
            if (cli::runUpgrade(c, saida, erros, false) != 0)
                throw std::runtime_error("a atualização inicial falhou: " + erros.str());
        }
        fmt::print("| Passo | LAN | 20 ms em cada sentido | idas e voltas | instruções | isql-fb LAN | "
                   "isql-fb 20 ms "
                   "| isql-fb idas e voltas |\n|---|---|---|---|---|---|---|---|\n");
        const auto pasta = fs::temp_directory_path();
        for (const auto& linha : linhas()) {
            std::vector<double> tLan, tLento;
            Medida gravada, lenta;
            mede(linha, lan, banco, servidor.senha(), false); // what a first opening adds is not measured
            for (int r = 0; r < rodadas; ++r) {
                auto m = mede(linha, lan, banco, servidor.senha(), r == 0);
                tLan.push_back(m.segundos);
                if (r == 0)
                    gravada = std::move(m);
                lenta = mede(linha, lento, banco, servidor.senha(), false);
                tLento.push_back(lenta.segundos);
            }
            std::string isql = "| — | — | —";
            std::string roteiro = linha.roteiroIsql;
            if (linha.replayIsql)
                roteiro = bench::montaRoteiroIsql(gravada.gravadas).texto;
            if (!roteiro.empty()) {
                const auto arquivo = pasta / "integweb-enlace-lento.sql";
                if (linha.replayIsql)
                    bench::gravaRoteiro(bench::montaRoteiroIsql(gravada.gravadas), arquivo);
                else
                    std::ofstream(arquivo) << roteiro;
                const auto rl = bench::executaIsql(lan.prefixo + banco.string(), servidor.senha(), arquivo);
                const long antes = retransmissor.idasEVoltas();
                const auto rs = bench::executaIsql(lento.prefixo + banco.string(), servidor.senha(), arquivo);
                usleep(100000);
                const long voltas = retransmissor.idasEVoltas() - antes;
                isql = fmt::format("| {:.2f} s | {:.2f} s | {}{}", rl.segundos, rs.segundos, voltas,
                                   rs.falhas ? fmt::format(" ({} falhas: {})", rs.falhas, rs.primeiraFalha)
                                             : "");
            }
            fmt::print("| {} | {:.2f} s | {:.2f} s | {} | {} {} |\n", linha.nome, mediana(tLan),
                       mediana(tLento), lenta.idasEVoltas,
                       linha.replayIsql ? std::to_string(gravada.gravadas.size()) : "—", isql);
            std::fflush(stdout);
        }
        fs::remove(banco);
        fs::remove(contagem);
    } catch (const std::exception& e) {
        fmt::print(stderr, "{}\n", e.what());
        return 1;
    }
    return 0;
}
