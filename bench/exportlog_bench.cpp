// Benchmark of the export log at the size of a real change log (embedded engine):
//   1. the purge of N items with 3N delivery rows (mixed states and dates, made here), our code
//      beside isql-fb running the same two statements on an identical copy of the database;
//   2. the time to the first screen of rows of a browser search over the N items;
//   3. an equivalent form of the item statement, on a third copy, for comparison (not used).
// The sizes grow tenfold so that the growth shows.
//
//   build/bench/exportlog_bench [itens...]    (100000 1000000)
//   INTEGWEB_BENCH_KEEP=1 keeps the databases and isql scripts in /tmp for inspection.
#include "IsqlReplay.h"

#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "exportlog/ConsExports.h"
#include "exportlog/ConsultaItens.h"
#include "exportlog/ExclusaoItens.h"
#include "exportlog/ItensExportados.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono;

double segundosDesde(Clock::time_point inicio) {
    return duration<double>(Clock::now() - inicio).count();
}

db::ConnectionParams parametros(const fs::path& arquivo) {
    return {arquivo.string(), "SYSDBA", "masterkey"};
}

// The change log as the opening upgrade leaves it: keys and indices included, since the purge's
// subqueries run on them.
constexpr const char* Estrutura = R"(
CREATE TABLE MVINTEGGERAL (ORDEM INTEGER NOT NULL, ACAO VARCHAR(1), TABELA VARCHAR(30),
  CHAVE0 VARCHAR(40), CHAVE1 VARCHAR(50), CHAVE2 VARCHAR(30), CHAVE3 VARCHAR(30), CHAVE4 VARCHAR(30),
  CHAVE5 VARCHAR(30), CHAVE6 VARCHAR(30), CHAVE7 VARCHAR(30), CHAVE8 VARCHAR(30), CHAVE9 VARCHAR(30),
  INCINTEGMAQUINA VARCHAR(1) DEFAULT 'S', ATUALIZARCAMPOS VARCHAR(500),
  CONSTRAINT PK_MVINTEGGERAL PRIMARY KEY (ORDEM));
CREATE TABLE INTEGMAQUINA (ORDEM INTEGER NOT NULL, MAQUINA CHAR(40) NOT NULL, ATUALIZOU VARCHAR(1),
  DATAATUAL DATE, IDSINC INTEGER, MAQUINAECF VARCHAR(4) DEFAULT '0000' NOT NULL,
  CONSTRAINT PK_INTEGMAQUINA PRIMARY KEY (ORDEM, MAQUINA, MAQUINAECF));
CREATE INDEX IDXINTMAQATUALIZ ON INTEGMAQUINA (MAQUINA, ATUALIZOU);
CREATE INDEX IDXINTMAQORDEM ON INTEGMAQUINA (ORDEM);
CREATE INDEX INTEGMAQUINA_IDX1 ON INTEGMAQUINA (MAQUINA, MAQUINAECF);
CREATE INDEX MVINTEGGERAL_IDX1 ON MVINTEGGERAL (INCINTEGMAQUINA, ACAO, TABELA);
COMMIT;
)";

// N items over a year from 01/01/2023, three machines each: the first always "S" on the day,
// the second "S" a day later, the third two days later and still "N" for one item in ten;
// one item in a hundred never delivered, and 1% of delivery rows orphaned.
std::string carga(int itens) {
    return fmt::format(R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE D DATE;
BEGIN
  WHILE (I <= {0}) DO BEGIN
    INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0, CHAVE1) VALUES (:I, 'A', 'CLIENTE', :I, 'X');
    IF (MOD(:I, 100) <> 0) THEN BEGIN
      D = CAST('01.01.2023 08:00' AS DATE) + MOD(:I, 365) + MOD(:I, 7) / 7.0;
      INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (:I, '01', 'S', :D);
      INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (:I, '02', 'S', :D + 1);
      INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL)
        VALUES (:I, '03', IIF(MOD(:I, 10) = 3, 'N', 'S'), :D + 2);
    END
    IF (MOD(:I, 100) = 50) THEN
      INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (:I + {0}, '01', 'S', '01.01.2022');
    I = I + 1;
  END
END^
SET TERM ;^
COMMIT;
)",
                       itens);
}

// The same rule with one subquery fewer per item and no counting: with no "N" row at all, "every
// row up to D is S" only fails for a row up to D whose state is neither (NULL or another letter).
constexpr const char* FormaAlternativa =
    "Delete From MvIntegGeral Where Exists (Select 1 From IntegMaquina Where IntegMaquina.Ordem = "
    "MvIntegGeral.Ordem And IntegMaquina.DataAtual <= '01.07.2023') And Not Exists (Select 1 From "
    "IntegMaquina "
    "Where IntegMaquina.Ordem = MvIntegGeral.Ordem And (IntegMaquina.Atualizou = 'N' Or "
    "(IntegMaquina.DataAtual <= '01.07.2023' And IntegMaquina.Atualizou Is Distinct From 'S')))";

struct Resultado {
    int itens = 0;
    std::int64_t entregas = 0;
    double criacao = 0;
    double primeiraTela = 0, primeiraTelaNaoExportados = 0;
    double nosso = 0, isql = 0;
    double itensSegundos = 0, entregasSegundos = 0; // our time, statement by statement
    double alternativa = 0;                         // the equivalent form, on a third copy
    std::string alternativaIgual;
    exportlog::ContagemExclusao excluidos;
    std::string mesmoResultado;
};

std::string retrato(const fs::path& arquivo) {
    db::Connection c(parametros(arquivo));
    c.open();
    return fmt::format("{}/{}/{}", db::asInt(c.scalar("SELECT COUNT(*) FROM MVINTEGGERAL")),
                       db::asInt(c.scalar("SELECT COUNT(*) FROM INTEGMAQUINA")),
                       db::asInt(c.scalar("SELECT SUM(MOD(ORDEM, 1000)) FROM MVINTEGGERAL")));
}

double primeiraTela(const fs::path& arquivo, exportlog::Filtro filtro) {
    db::Connection c(parametros(arquivo));
    c.open();
    const auto inicio = Clock::now();
    exportlog::ItensExportados itens(c,
                                     exportlog::sqlItens(base::Data{year(1950), month(1), day(1)},
                                                         base::Data{year(2999), month(1), day(1)}, filtro),
                                     exportlog::ConsExports::Lote);
    const double s = segundosDesde(inicio);
    if (itens.carregados() == 0)
        throw std::runtime_error("a busca não trouxe nenhum item");
    return s;
}

Resultado executa(const fs::path& pasta, int itens) {
    Resultado r;
    r.itens = itens;
    const auto base = pasta / fmt::format("base-{}.fdb", itens);
    {
        const auto inicio = Clock::now();
        db::Connection c;
        c.createDatabase(parametros(base), {.forcedWrites = false});
        db::runScript(c, Estrutura);
        db::runScript(c, carga(itens));
        r.entregas = db::asInt(c.scalar("SELECT COUNT(*) FROM INTEGMAQUINA"));
        r.criacao = segundosDesde(inicio);
    }
    const auto nosso = pasta / fmt::format("nosso-{}.fdb", itens);
    const auto isql = pasta / fmt::format("isql-{}.fdb", itens);
    fs::copy_file(base, nosso, fs::copy_options::overwrite_existing);
    fs::copy_file(base, isql, fs::copy_options::overwrite_existing);
    const auto outra = pasta / fmt::format("alternativa-{}.fdb", itens);
    fs::copy_file(base, outra, fs::copy_options::overwrite_existing);

    r.primeiraTela = primeiraTela(base, exportlog::Filtro::Todos);
    r.primeiraTelaNaoExportados = primeiraTela(base, exportlog::Filtro::NaoExportados);

    std::vector<bench::Instrucao> gravadas;
    {
        db::Connection c(parametros(nosso));
        c.open();
        bench::Gravador gravador(c);
        std::vector<Clock::time_point> envios;
        const int vigia = c.addObserver([&](const db::StatementEvent&) { envios.push_back(Clock::now()); });
        const auto inicio = Clock::now();
        r.excluidos = exportlog::ExcluiItensSincronizados(c, base::Data{year(2023), month(7), day(1)});
        r.nosso = segundosDesde(inicio);
        c.removeObserver(vigia);
        if (envios.size() == 2) {
            r.itensSegundos = duration<double>(envios[1] - envios[0]).count();
            r.entregasSegundos = r.nosso - r.itensSegundos;
        }
        gravadas = gravador.instrucoes();
    }
    const auto roteiro = pasta / fmt::format("purge-{}.sql", itens);
    bench::gravaRoteiro(bench::montaRoteiroIsql(gravadas), roteiro);
    const auto ri = bench::executaIsql(isql.string(), "", roteiro);
    r.isql = ri.segundos;
    if (ri.falhas)
        fmt::print("isql: {} instrução(ões) recusada(s): {}\n", ri.falhas, ri.primeiraFalha);
    const auto a = retrato(nosso), b = retrato(isql);
    r.mesmoResultado = a == b ? "sim" : fmt::format("não ({} / {})", a, b);
    {
        db::Connection c(parametros(outra));
        c.open();
        const auto inicio = Clock::now();
        c.startTransaction();
        c.execute(FormaAlternativa);
        c.execute("Delete From IntegMaquina Where Not Exists ( Select Ordem From MvIntegGeral "
                  "Where MvIntegGeral.Ordem = IntegMaquina.Ordem )");
        c.commit();
        r.alternativa = segundosDesde(inicio);
    }
    const auto alt = retrato(outra);
    r.alternativaIgual = alt == a ? "sim" : "não (" + alt + ")";
    return r;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        tamanhos.push_back(std::atoi(argv[i]));
    if (tamanhos.empty())
        tamanhos = {100000, 1000000};
    const auto pasta = fs::temp_directory_path() / fmt::format("integweb-exportlog-bench-{}", ::getpid());
    fs::create_directories(pasta);
    int rc = 0;
    try {
        fmt::print(
            "{:>9} {:>9} {:>7} | {:>7} {:>7} | {:>7} {:>7} {:>7} {:>7} {:>5} | {:>7} {:>8} | {:>5} | {}\n",
            "itens", "entregas", "carga s", "tela ms", "(N) ms", "nosso s", "itens", "entr.", "isql s",
            "razão", "itens -", "entr. -", "igual", "alternativa s (igual)");
        for (int n : tamanhos) {
            const auto r = executa(pasta, n);
            fmt::print(
                "{:>9} {:>9} {:>7.1f} | {:>7.1f} {:>7.1f} | {:>7.2f} {:>7.2f} {:>7.2f} {:>7.2f} {:>5.2f} | "
                "{:>7} {:>8} | {:>5} | {:.2f} ({})\n",
                r.itens, r.entregas, r.criacao, r.primeiraTela * 1000, r.primeiraTelaNaoExportados * 1000,
                r.nosso, r.itensSegundos, r.entregasSegundos, r.isql, r.nosso / r.isql, r.excluidos.itens,
                r.excluidos.entregas, r.mesmoResultado, r.alternativa, r.alternativaIgual);
        }
    } catch (const std::exception& e) {
        fmt::print(stderr, "{}\n", e.what());
        rc = 1;
    }
    if (!std::getenv("INTEGWEB_BENCH_KEEP"))
        fs::remove_all(pasta);
    else
        fmt::print("Bancos e roteiros em {}\n", pasta.string());
    return rc;
}
