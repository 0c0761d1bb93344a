// Benchmark of the export log at the size of a real change log (embedded engine):
//   1. the purge of N items with 3N delivery rows (mixed states and dates, made here), our code
//      beside isql-fb running the same two statements on an identical copy of the database;
//   2. the time to the first screen of rows of a browser search over the N items.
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

struct Resultado {
    int itens = 0;
    std::int64_t entregas = 0;
    double criacao = 0;
    double primeiraTela = 0, primeiraTelaNaoExportados = 0;
    double nosso = 0, isql = 0;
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

    r.primeiraTela = primeiraTela(base, exportlog::Filtro::Todos);
    r.primeiraTelaNaoExportados = primeiraTela(base, exportlog::Filtro::NaoExportados);

    std::vector<bench::Instrucao> gravadas;
    {
        db::Connection c(parametros(nosso));
        c.open();
        bench::Gravador gravador(c);
        const auto inicio = Clock::now();
        r.excluidos = exportlog::ExcluiItensSincronizados(c, base::Data{year(2023), month(7), day(1)});
        r.nosso = segundosDesde(inicio);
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
        fmt::print("{:>9} {:>9} {:>8} | {:>10} {:>10} | {:>8} {:>8} {:>6} | {:>8} {:>9} | {}\n", "itens",
                   "entregas", "carga s", "1a tela ms", "(N) ms", "nosso s", "isql s", "razão", "itens -",
                   "entregas -", "mesmo resultado");
        for (int n : tamanhos) {
            const auto r = executa(pasta, n);
            fmt::print("{:>9} {:>9} {:>8.1f} | {:>10.1f} {:>10.1f} | {:>8.2f} {:>8.2f} {:>6.2f} | {:>8} "
                       "{:>9} | {}\n",
                       r.itens, r.entregas, r.criacao, r.primeiraTela * 1000,
                       r.primeiraTelaNaoExportados * 1000, r.nosso, r.isql, r.nosso / r.isql,
                       r.excluidos.itens, r.excluidos.entregas, r.mesmoResultado);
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
