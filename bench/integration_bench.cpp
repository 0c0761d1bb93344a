// Benchmarks of the integration schema on the demo ERP database (forced writes on):
//   1. the opening upgrade on a fresh database, then again on the same database (nothing to do);
//   2. inserts into CLIENTE in one transaction, without and with its capture triggers;
//   3. the change-log core and the capture triggers on every eligible demo table.
// Every step's statements, recorded through the connection's observer, are replayed by
// isql-fb on a copy of the same starting database, for the ratio between the two. Times are
// medians of a few rounds: fsync costs on a shared disk vary tenfold from minute to minute.
// Embedded engine; also the loopback server when INTEGWEB_TEST_SERVER is set
// (eval "$(bash scripts/firebird-server.sh start DIR)").
//
//   build/bench/integration_bench [linhas] [rodadas]   (20000 linhas no passo 2; 3 rodadas)
//   INTEGWEB_BENCH_KEEP=1 keeps the databases and isql scripts in /tmp for inspection.
#include "IsqlReplay.h"

#include "db/Query.h"
#include "demo/DemoDatabase.h"
#include "integration/AtualizaCamposIntegracao.h"
#include "integration/ConsultasTriggersIntegracao.h"
#include "integration/GaranteNucleoCaptura.h"
#include "integration/TriggersIntegracao.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double segundosDesde(Clock::time_point inicio) {
    return std::chrono::duration<double>(Clock::now() - inicio).count();
}

// Where the databases of one run live and how they are reached.
struct Alvo {
    std::string rotulo;
    fs::path pasta;
    std::string prefixo; // "" = embedded; "localhost:" = the server
    std::string senha;

    std::string local(const fs::path& arquivo) const { return prefixo + arquivo.string(); }
    db::ConnectionParams parametros(const fs::path& arquivo) const {
        return {local(arquivo), "SYSDBA", senha};
    }
    fs::path banco(std::string_view nome) const { return pasta / fmt::format("{}.fdb", nome); }
    bool servidor() const { return !prefixo.empty(); }

    // A closed database copied whole: every comparison starts from the same file.
    void copia(const fs::path& de, const fs::path& para) const {
        fs::copy_file(de, para, fs::copy_options::overwrite_existing);
        if (servidor()) {
            // The server runs as "firebird" and must be able to write the file.
            if (const passwd* pw = getpwnam("firebird"))
                if (chown(para.c_str(), pw->pw_uid, pw->pw_gid) != 0)
                    throw std::runtime_error(fmt::format("chown de {} falhou", para.string()));
        }
    }
};

// A measured step of our code and its replay through isql.
struct Medida {
    std::string etapa;
    double segundos = 0;
    std::size_t instrucoes = 0;
    std::int64_t transacoes = 0;
    std::vector<bench::Instrucao> gravadas;

    double isqlSegundos = 0;
    std::size_t isqlInstrucoes = 0;
    std::size_t isqlCommits = 0; // one per transaction of ours that sent a statement
    int isqlFalhas = 0;
    std::string isqlPrimeiraFalha;
    std::optional<bool> mesmoResultado;
};

// isql's own cost: start the process, attach, apply the settings of a script, detach.
struct PartidaIsql {
    double segundos = 0;
};

// Runs the step on the open connection, timed and recorded. Recording copies each statement
// and its parameters, without any round trip: lost in the noise even for the inserts.
template <class Passo> Medida mede(db::Connection& c, std::string etapa, Passo&& passo) {
    Medida m;
    m.etapa = std::move(etapa);
    const auto antes = bench::proximaTransacao(c);
    {
        bench::Gravador gravador(c);
        const auto inicio = Clock::now();
        passo();
        m.segundos = segundosDesde(inicio);
        m.gravadas = gravador.instrucoes();
    }
    m.transacoes = bench::proximaTransacao(c) - antes;
    m.instrucoes = m.gravadas.size();
    return m;
}

// Replays the recorded statements through isql on `banco`, which holds the state our run
// started from.
void repete(const Alvo& alvo, Medida& m, const fs::path& banco, const fs::path& roteiro) {
    const auto texto = bench::montaRoteiroIsql(m.gravadas);
    bench::gravaRoteiro(texto, roteiro);
    const auto r = bench::executaIsql(alvo.local(banco), alvo.senha, roteiro);
    m.isqlSegundos = r.segundos;
    m.isqlFalhas = r.falhas;
    m.isqlPrimeiraFalha = r.primeiraFalha;
    m.isqlInstrucoes = texto.instrucoes;
    m.isqlCommits = texto.commits;
}

// What a step leaves behind, in a few figures, to check that the replay did the same.
std::string retrato(const Alvo& alvo, const fs::path& banco) {
    db::Connection c(alvo.parametros(banco));
    c.open();
    db::Query q(c);
    q.setSql("SELECT "
             "(SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
             "(SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
             "(SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
             "   AND RDB$TRIGGER_INACTIVE = 0), "
             // isql reads CR LF as LF: the sources are compared as they read without it.
             "(SELECT SUM(CHAR_LENGTH(REPLACE(RDB$TRIGGER_SOURCE, ASCII_CHAR(13) || ASCII_CHAR(10), "
             "ASCII_CHAR(10)))) "
             "   FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
             "(SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
             "(SELECT SUM(CHAR_LENGTH(REPLACE(RDB$PROCEDURE_SOURCE, ASCII_CHAR(13) || ASCII_CHAR(10), "
             "ASCII_CHAR(10)))) "
             "   FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
             "(SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
             "(SELECT COUNT(*) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
             "(SELECT COUNT(*) FROM CLIENTE), (SELECT SUM(CHAR_LENGTH(NOME)) FROM CLIENTE), "
             "(SELECT COUNT(*) FROM MVINTEGGERAL) "
             "FROM RDB$DATABASE");
    q.open();
    std::string r;
    for (int i = 0; i < q.fieldCount(); ++i)
        r += (i ? "/" : "") + q.field(i).asString();
    return r;
}

void comparaResultado(const Alvo& alvo, Medida& m, const fs::path& nosso, const fs::path& isql) {
    const auto a = retrato(alvo, nosso);
    const auto b = retrato(alvo, isql);
    m.mesmoResultado = a == b;
    if (a != b)
        fmt::print("   resultado difere: nosso {} / isql {}\n", a, b);
}

PartidaIsql medePartidaIsql(const Alvo& alvo, const fs::path& demo, const fs::path& pastaRoteiros) {
    const auto banco = alvo.banco("partida-isql");
    alvo.copia(demo, banco);
    const auto roteiro = pastaRoteiros / fmt::format("{}-vazio.sql", alvo.rotulo);
    bench::gravaRoteiro(bench::montaRoteiroIsql({}), roteiro); // the settings every script starts with
    std::vector<double> tempos;
    PartidaIsql p;
    for (int i = 0; i < 3; ++i)
        tempos.push_back(bench::executaIsql(alvo.local(banco), alvo.senha, roteiro).segundos);
    std::sort(tempos.begin(), tempos.end());
    p.segundos = tempos[1];
    return p;
}

// The demo tables that can carry capture triggers: a primary key of one to ten fields and
// accepted by TabelaPermiteIntegracao.
std::vector<std::string> tabelasElegiveis(const Alvo& alvo, const fs::path& demo) {
    db::Connection c(alvo.parametros(demo));
    c.open();
    std::vector<std::string> todas;
    db::Query q(c);
    q.setSql("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1");
    for (q.open(); !q.eof(); q.next())
        todas.push_back(q.field(0).asString());
    q.close();

    db::Query chave(c);
    integracao::PreparaConsultaChavePrimaria(chave);
    std::vector<std::string> elegiveis;
    int semChave = 0, chaveLonga = 0, recusadas = 0;
    for (const auto& t : todas) {
        chave.param("TABELA") = t;
        int campos = 0;
        for (chave.open(); !chave.eof(); chave.next())
            ++campos;
        chave.close();
        if (!integracao::TabelaPermiteIntegracao(t))
            ++recusadas;
        else if (campos == 0)
            ++semChave;
        else if (campos > 10)
            ++chaveLonga;
        else
            elegiveis.push_back(t);
    }
    fmt::print(
        "Tabelas do banco de demonstração: {}; elegíveis {}, sem chave primária {}, chave com mais de 10 "
        "campos {}, recusadas por TabelaPermiteIntegracao {}\n",
        todas.size(), elegiveis.size(), semChave, chaveLonga, recusadas);
    return elegiveis;
}

// N rows into CLIENTE in one transaction, the statement prepared once, as the ERP inserts.
Medida insereClientes(const Alvo& alvo, const fs::path& banco, const std::string& etapa, int linhas) {
    db::Connection c(alvo.parametros(banco));
    c.open();
    db::Query q(c);
    q.setSql("INSERT INTO CLIENTE (CODCLIENTE, NOME, TIPOPESSOA, CPFCNPJ, ENDERECO, CODCIDADE, ESTADO, "
             "DATANASCIMENTO, LIMITECREDITO) VALUES (:CODCLIENTE, :NOME, :TIPOPESSOA, :CPFCNPJ, :ENDERECO, "
             ":CODCIDADE, :ESTADO, :DATANASCIMENTO, :LIMITECREDITO)");
    return mede(c, etapa, [&] {
        c.startTransaction();
        for (int i = 0; i < linhas; ++i) {
            q.param("CODCLIENTE") = fmt::format("B{:07}", i);
            q.param("NOME") = fmt::format("Cliente de Teste São João nº {}", i);
            q.param("TIPOPESSOA") = "F";
            q.param("CPFCNPJ") = fmt::format("{:011}", 10000000000LL + i);
            q.param("ENDERECO") = "Rua das Acácias, 100";
            q.param("CODCIDADE") = "355030";
            q.param("ESTADO") = "SP";
            q.param("DATANASCIMENTO") = db::Timestamp{1980 + i % 30, 1 + i % 12, 1 + i % 28};
            q.param("LIMITECREDITO") = 1000.0 + i % 500;
            q.execute();
        }
        c.commit();
    });
}

std::int64_t contaLinhas(const Alvo& alvo, const fs::path& banco, const std::string& tabela) {
    db::Connection c(alvo.parametros(banco));
    c.open();
    return db::asInt(c.scalar("SELECT COUNT(*) FROM " + tabela));
}

// One repetition of every step on one target.
struct Rodada {
    std::vector<Medida> medidas; // in the order of the table: 1a 1b 2a 2b 3a 3b
    PartidaIsql partida;
    std::vector<std::string> avisos;
};

Rodada executa(const Alvo& alvo, const fs::path& demoOriginal, const std::vector<std::string>& elegiveis,
               int linhas, const fs::path& roteiros) {
    auto roteiro = [&](std::string_view nome) {
        return roteiros / fmt::format("{}-{}.sql", alvo.rotulo, nome);
    };
    const auto demo = alvo.banco("demo");
    if (demo != demoOriginal)
        alvo.copia(demoOriginal, demo);
    Rodada rodada;
    rodada.partida = medePartidaIsql(alvo, demo, roteiros);

    // 1. The opening upgrade, on a fresh copy, then again on the same database.
    const auto banco1 = alvo.banco("atualizacao");
    const auto atualizada = alvo.banco("atualizada");
    alvo.copia(demo, banco1);
    alvo.copia(demo, alvo.banco("atualizacao-isql"));
    Medida primeira, segunda;
    {
        db::Connection c(alvo.parametros(banco1));
        c.open();
        schema::TRotinasComunsConfiguracao rotinas(c);
        db::Query q(c);
        primeira = mede(c, "1a atualização, banco novo",
                        [&] { rodada.avisos = integracao::AtualizaCamposIntegracao(rotinas, c, q).avisos; });
    }
    alvo.copia(banco1, atualizada); // the upgraded state, where 1b, 2 and 3 start
    alvo.copia(banco1, alvo.banco("refeita-isql"));
    {
        db::Connection c(alvo.parametros(banco1));
        c.open();
        schema::TRotinasComunsConfiguracao rotinas(c);
        db::Query q(c);
        segunda =
            mede(c, "1b atualização, já feita", [&] { integracao::AtualizaCamposIntegracao(rotinas, c, q); });
    }
    repete(alvo, primeira, alvo.banco("atualizacao-isql"), roteiro("1a-atualizacao"));
    comparaResultado(alvo, primeira, atualizada, alvo.banco("atualizacao-isql"));
    repete(alvo, segunda, alvo.banco("refeita-isql"), roteiro("1b-refeita"));
    comparaResultado(alvo, segunda, banco1, alvo.banco("refeita-isql"));

    // 3. The change-log core, then the three triggers of every eligible table.
    const auto captura = alvo.banco("captura");
    alvo.copia(atualizada, captura);
    alvo.copia(atualizada, alvo.banco("captura-isql"));
    Medida nucleo, triggers;
    std::size_t criadas = 0;
    {
        db::Connection c(alvo.parametros(captura));
        c.open();
        schema::TRotinasComunsConfiguracao rotinas(c);
        db::Query q(c), consultaChave(c), consultaTriggers(c);
        integracao::PreparaConsultaChavePrimaria(consultaChave);
        integracao::PreparaConsultaTriggersIntegracao(consultaTriggers);
        nucleo = mede(c, "3a núcleo de captura", [&] { integracao::GaranteNucleoCaptura(rotinas, c, q); });
        triggers = mede(c, fmt::format("3b triggers, {} tabelas", elegiveis.size()), [&] {
            for (const auto& t : elegiveis)
                if (integracao::CriaTriggersIntegracao(rotinas, c, q, consultaChave, consultaTriggers, t) ==
                    integracao::ResultadoTriggers::Criadas)
                    ++criadas;
        });
    }
    if (criadas != elegiveis.size())
        fmt::print("   atenção: triggers criadas em {} de {} tabelas\n", criadas, elegiveis.size());
    repete(alvo, nucleo, alvo.banco("captura-isql"), roteiro("3a-nucleo"));
    repete(alvo, triggers, alvo.banco("captura-isql"), roteiro("3b-triggers"));
    comparaResultado(alvo, triggers, captura, alvo.banco("captura-isql"));

    // 2. Inserts into CLIENTE: the database of step 3 with and without CLIENTE's triggers.
    const auto sem = alvo.banco("sem-triggers");
    const auto com = alvo.banco("com-triggers");
    alvo.copia(captura, sem);
    {
        db::Connection c(alvo.parametros(sem));
        c.open();
        schema::TRotinasComunsConfiguracao rotinas(c);
        db::Query q(c), consultaTriggers(c);
        integracao::PreparaConsultaTriggersIntegracao(consultaTriggers);
        if (!integracao::ExcluiTriggersIntegracao(rotinas, c, q, consultaTriggers, "CLIENTE"))
            throw std::runtime_error("CLIENTE não tinha triggers de captura");
    }
    alvo.copia(sem, alvo.banco("sem-triggers-isql"));
    alvo.copia(captura, com);
    alvo.copia(captura, alvo.banco("com-triggers-isql"));
    const auto registrosAntes = contaLinhas(alvo, com, "MVINTEGGERAL");
    auto semTriggers = insereClientes(alvo, sem, "2a inclusões CLIENTE, sem triggers", linhas);
    auto comTriggers = insereClientes(alvo, com, "2b inclusões CLIENTE, com triggers", linhas);
    const auto registrados = contaLinhas(alvo, com, "MVINTEGGERAL") - registrosAntes;
    if (registrados != linhas)
        fmt::print("   atenção: {} alterações registradas para {} linhas incluídas\n", registrados, linhas);
    repete(alvo, semTriggers, alvo.banco("sem-triggers-isql"), roteiro("2a-sem-triggers"));
    comparaResultado(alvo, semTriggers, sem, alvo.banco("sem-triggers-isql"));
    repete(alvo, comTriggers, alvo.banco("com-triggers-isql"), roteiro("2b-com-triggers"));
    comparaResultado(alvo, comTriggers, com, alvo.banco("com-triggers-isql"));

    for (auto* m : {&primeira, &segunda, &semTriggers, &comTriggers, &nucleo, &triggers}) {
        m->gravadas.clear();
        rodada.medidas.push_back(std::move(*m));
    }
    return rodada;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The rounds folded into one: times by their median, counts from the first round (they
// do not change from round to round: a difference is reported).
Rodada consolida(const std::vector<Rodada>& rodadas) {
    Rodada r = rodadas.front();
    std::vector<double> partidas;
    for (const auto& x : rodadas)
        partidas.push_back(x.partida.segundos);
    r.partida.segundos = mediana(partidas);
    for (std::size_t i = 0; i < r.medidas.size(); ++i) {
        std::vector<double> nossos, isql;
        for (const auto& x : rodadas) {
            const auto& m = x.medidas[i];
            nossos.push_back(m.segundos);
            isql.push_back(m.isqlSegundos);
            if (m.instrucoes != r.medidas[i].instrucoes || m.transacoes != r.medidas[i].transacoes)
                fmt::print("   atenção: {} mudou de uma rodada para outra ({} instr., {} trans.)\n", m.etapa,
                           m.instrucoes, m.transacoes);
            if (m.mesmoResultado && !*m.mesmoResultado)
                r.medidas[i].mesmoResultado = false;
        }
        r.medidas[i].segundos = mediana(nossos);
        r.medidas[i].isqlSegundos = mediana(isql);
    }
    return r;
}

double liquido(const Medida& m, const PartidaIsql& partida) {
    return std::max(m.isqlSegundos - partida.segundos, 1e-6);
}

void imprimeTabela(const Alvo& alvo, const Rodada& r, int linhas, int rodadas) {
    fmt::print("\n== {}: mediana de {} rodada(s), gravação forçada ligada ==\n", alvo.rotulo, rodadas);
    fmt::print("{:<34} {:>9} {:>7} {:>6} | {:>8} {:>8} {:>7} {:>7} | {:>10} {:>5}\n", "etapa", "nosso (s)",
               "instr.", "trans.", "isql (s)", "líq. (s)", "instr.", "commits", "nosso/isql", "igual");
    for (const auto& m : r.medidas) {
        const double liq = liquido(m, r.partida);
        fmt::print("{:<34} {:>9.3f} {:>7} {:>6} | {:>8.3f} {:>8.3f} {:>7} {:>7} | {:>10.2f} {:>5}\n", m.etapa,
                   m.segundos, m.instrucoes, m.transacoes, m.isqlSegundos, liq, m.isqlInstrucoes,
                   m.isqlCommits, m.segundos / liq,
                   m.mesmoResultado ? (*m.mesmoResultado ? "sim" : "NÃO") : "↓");
    }
    const auto& sem = r.medidas[2];
    const auto& com = r.medidas[3];
    fmt::print(
        "Inclusões em CLIENTE ({} linhas, uma transação): sem triggers {:.0f} linhas/s, com triggers {:.0f} "
        "linhas/s, com/sem = {:.2f}x o tempo; no isql {:.0f} e {:.0f} linhas/s ({:.2f}x).\n",
        linhas, linhas / sem.segundos, linhas / com.segundos, com.segundos / sem.segundos,
        linhas / liquido(sem, r.partida), linhas / liquido(com, r.partida),
        liquido(com, r.partida) / liquido(sem, r.partida));
    fmt::print(
        "instr.: instruções enviadas (contadas pelo observador) e as do roteiro do isql. trans.: "
        "transações que iniciamos, pelo contador do banco. commits: os do roteiro, um por transação nossa "
        "que enviou instrução (a diferença são transações abertas e confirmadas vazias).\n"
        "líq.: tempo do isql menos a sua partida, medida com um roteiro sem instruções ({:.3f} s). "
        "nosso/isql: nosso tempo / isql líq. igual: o banco final tem os mesmos números de metadados, fontes "
        "e linhas (3a é conferida junto com 3b).\n",
        r.partida.segundos);
    for (auto aviso : r.avisos) {
        std::replace(aviso.begin(), aviso.end(), '\n', ' ');
        fmt::print("Aviso da atualização (em toda rodada, 1a e 1b): {}\n", aviso);
    }
    for (const auto& m : r.medidas)
        if (m.isqlFalhas)
            fmt::print("isql em {}: {} instrução(ões) recusada(s), a primeira: {}\n", m.etapa, m.isqlFalhas,
                       m.isqlPrimeiraFalha);
}

} // namespace

int main(int argc, char** argv) {
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 3;
    if (linhas <= 0 || rodadas <= 0) {
        fmt::print(stderr, "uso: integration_bench [linhas (20000)] [rodadas (3)]\n");
        return 2;
    }
    const auto pasta = fs::temp_directory_path() / fmt::format("integweb-integration-bench-{}", ::getpid());
    fs::create_directories(pasta);
    std::vector<Alvo> alvos;
    int rc = 0;
    try {
        alvos.push_back({"embarcado", pasta, "", ""});
        const auto demo = alvos.front().banco("demo");
        fmt::print("Criando o banco de demonstração (gravação forçada ligada)...\n");
        demo::createDemoDatabase(demo, true);
        const auto elegiveis = tabelasElegiveis(alvos.front(), demo);

        const char* host = std::getenv("INTEGWEB_TEST_SERVER");
        const char* senha = std::getenv("INTEGWEB_TEST_SERVER_PASSWORD");
        const char* dados = std::getenv("INTEGWEB_TEST_SERVER_DIR");
        if (host && senha && dados) {
            const auto pastaServidor = fs::path(dados) / fmt::format("integration-bench-{}", ::getpid());
            fs::create_directories(pastaServidor);
            if (const passwd* pw = getpwnam("firebird"))
                if (chown(pastaServidor.c_str(), pw->pw_uid, pw->pw_gid) != 0)
                    throw std::runtime_error("chown da pasta do servidor falhou");
            alvos.push_back({"servidor", pastaServidor, fmt::format("{}:", host), senha});
        } else {
            fmt::print(
                "(servidor: INTEGWEB_TEST_SERVER não definido; scripts/firebird-server.sh start DIR)\n");
        }

        std::vector<Rodada> consolidadas;
        for (const auto& alvo : alvos) {
            std::vector<Rodada> feitas;
            for (int i = 1; i <= rodadas; ++i) {
                feitas.push_back(executa(alvo, demo, elegiveis, linhas, pasta));
                std::string linha;
                for (const auto& m : feitas.back().medidas)
                    linha +=
                        fmt::format("  {} {:.2f}/{:.2f}", m.etapa.substr(0, 2), m.segundos, m.isqlSegundos);
                fmt::print("[{}] rodada {}/{} (nosso/isql, s):{}\n", alvo.rotulo, i, rodadas, linha);
            }
            consolidadas.push_back(consolida(feitas));
        }
        for (std::size_t i = 0; i < alvos.size(); ++i)
            imprimeTabela(alvos[i], consolidadas[i], linhas, rodadas);
        fmt::print(
            "\nA repetição no isql envia as mesmas instruções, na mesma ordem, a uma cópia do mesmo banco de "
            "partida, com os mesmos pontos de confirmação e transações read committed. Diferenças: os "
            "parâmetros viram literais e o isql prepara cada instrução de novo (nós reutilizamos as "
            "preparadas); o isql lê todas as linhas dos SELECT e as escreve num arquivo; transações que "
            "abrimos e confirmamos sem instrução não se repetem (trans. x commits); uma transação nossa "
            "desfeita "
            "após falha é confirmada no isql, sem a instrução que falhou; o isql grava CR LF como LF no "
            "fonte "
            "de triggers e procedures.\n");
    } catch (const std::exception& e) {
        fmt::print(stderr, "Falha: {}\n", e.what());
        rc = 1;
    }
    for (std::size_t i = 1; i < alvos.size(); ++i)
        fs::remove_all(alvos[i].pasta);
    if (std::getenv("INTEGWEB_BENCH_KEEP"))
        fmt::print("Arquivos mantidos em {}\n", pasta.string());
    else
        fs::remove_all(pasta);
    return rc;
}
