// Throughput of the database layer: prepared inserts in one transaction and one
// transaction per row, and the cost of preparing a statement against reusing it.
// Runs on the embedded engine and, when INTEGWEB_TEST_SERVER is set (as ./test.sh and
// scripts/firebird-server.sh do), on the loopback server.
//
//   build/bench/bench_db [rows]
#include "db/Connection.h"
#include "db/Query.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One query is prepared once and reused for each row, inserting IDs from to from+count-1; the
// transaction is whatever the caller has open.
void insertRows(db::Connection& c, int from, int count) {
    db::Query q(c);
    q.setSql("INSERT INTO BENCH (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
    for (int i = from; i < from + count; ++i) {
        q.param("ID") = i;
        q.param("NOME") = fmt::format("Cliente número {}", i);
        q.param("VALOR") = i * 1.5;
        q.param("DATA") = db::Timestamp{2026, 12, 12, 10, 0, 0};
        q.execute();
    }
}

// Three measures on a fresh database: rows in one transaction, rows each committing on its own,
// and preparing anew against reusing a prepared select; the database is dropped at the end.
void run(const std::string& label, const db::ConnectionParams& params, int rows) {
    db::Connection c;
    c.createDatabase(params, db::CreateOptions{true});
    c.execute(
        "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR DOUBLE PRECISION, "
        "DATA DATE)");

    auto t = Clock::now();
    c.startTransaction();
    insertRows(c, 0, rows);
    c.commit();
    double oneTx = seconds(t);

    // A twentieth of the rows but at least 50; e.g. 20000 rows gives 1000 single-row commits, with
    // IDs after the first batch so none collide.
    int perRowCount = std::max(rows / 20, 50);
    t = Clock::now();
    for (int i = 0; i < perRowCount; ++i)
        insertRows(c, rows + i, 1); // no explicit transaction: each row commits on its own
    double perRow = seconds(t);

    // A tenth of the rows but at least 200; 20000 rows gives 2000 queries for each variant.
    const int repeats = std::max(rows / 10, 200);
    db::Query select(c);
    select.setSql("SELECT NOME FROM BENCH WHERE ID = :ID");
    c.startTransaction();
    t = Clock::now();
    for (int i = 0; i < repeats; ++i) {
        // Clearing the cache and putting the ID in the text make each query be prepared again; i %
        // rows keeps every ID among those inserted.
        c.clearStatementCache();
        db::Query fresh(c); // a new text each time would be prepared anew: force it
        fresh.setSql(fmt::format("SELECT NOME FROM BENCH WHERE ID = {}", i % rows));
        fresh.open();
        fresh.close();
    }
    double prepared = seconds(t);
    t = Clock::now();
    for (int i = 0; i < repeats; ++i) {
        select.param("ID") = i % rows;
        select.open();
        select.close();
    }
    double reused = seconds(t);
    c.commit();
    c.dropDatabase();

    fmt::print("{:<10} {:>9} linhas numa transação: {:>10.0f} linhas/s\n", label, rows, rows / oneTx);
    fmt::print("{:<10} {:>9} linhas, uma transação por linha: {:>10.0f} linhas/s\n", label, perRowCount,
               perRowCount / perRow);
    fmt::print("{:<10} preparar e executar: {:>8.1f} µs/consulta; reusar preparada: {:>8.1f} µs/consulta\n",
               label, prepared / repeats * 1e6, reused / repeats * 1e6);
}

} // namespace

int main(int argc, char** argv) {
    // Defaults to 20000 rows; the server run uses a tenth of them but at least 500.
    int rows = argc > 1 ? std::atoi(argv[1]) : 20000;
    auto dir = std::filesystem::temp_directory_path() / fmt::format("integweb-bench-{}", ::getpid());
    std::filesystem::create_directories(dir);
    try {
        run("embarcado", {(dir / "bench.fdb").string(), "SYSDBA", ""}, rows);
        const char* host = std::getenv("INTEGWEB_TEST_SERVER");
        const char* pw = std::getenv("INTEGWEB_TEST_SERVER_PASSWORD");
        const char* data = std::getenv("INTEGWEB_TEST_SERVER_DIR");
        if (host && pw && data)
            run("servidor", {fmt::format("{}:{}/bench.fdb", host, data), "SYSDBA", pw},
                std::max(rows / 10, 500));
        else
            fmt::print(
                "servidor   (INTEGWEB_TEST_SERVER não definido: scripts/firebird-server.sh start DIR)\n");
    } catch (const std::exception& e) {
        // The temporary directory is removed on failure as well as on success.
        fmt::print(stderr, "{}\n", e.what());
        std::filesystem::remove_all(dir);
        return 1;
    }
    std::filesystem::remove_all(dir);
    return 0;
}
