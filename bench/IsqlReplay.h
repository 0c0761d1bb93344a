#pragma once

// Replays through isql-fb what our code sent to a database, so that a benchmark can put
// our time beside the time of Firebird's own tool for the same statements.

#include "db/Connection.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Firebird {
class ITransaction;
}

namespace bench {

// One statement as our code sent it, with the transaction it ran in.
struct Instrucao {
    std::string sql;
    std::vector<std::pair<std::string, db::Value>> parametros;
    std::int64_t transacao = 0; // the connection's explicit transaction, numbered; 0 = one of its own
};

// Records every statement sent through the connection while it lives, with the transaction
// it ran in: the commit points, which the observer does not see.
class Gravador {
public:
    explicit Gravador(db::Connection& conexao);
    ~Gravador();
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;

    const std::vector<Instrucao>& instrucoes() const { return instrucoes_; }

private:
    db::Connection& conexao_;
    int observador_;
    std::vector<Instrucao> instrucoes_;
    std::map<Firebird::ITransaction*, std::int64_t> transacoes_;
};

// The id the engine gives the next transaction, read without starting one: the difference
// of two readings is the number of transactions between them.
std::int64_t proximaTransacao(db::Connection& conexao);

// An isql script for the recorded statements.
struct RoteiroIsql {
    std::string texto; // UTF-8; written in Windows-1252 by gravaRoteiro
    std::size_t instrucoes = 0;
    std::size_t commits = 0;
};

// Parameters become literals; a COMMIT follows each statement that committed on its own and
// ends each explicit transaction (as committed: a rollback cannot be seen from here).
// AUTODDL is off and every transaction is read committed, as ours are.
RoteiroIsql montaRoteiroIsql(const std::vector<Instrucao>& instrucoes);
void gravaRoteiro(const RoteiroIsql& roteiro, const std::filesystem::path& arquivo);

// The statement with each ":NAME" outside literals and comments replaced by its value as
// a literal.
std::string comLiterais(const Instrucao& instrucao);

struct ResultadoIsql {
    double segundos = 0;
    int falhas = 0;            // "Statement failed" reported by isql
    std::string primeiraFalha; // its message, for the report
};

// Runs isql-fb on the database (a path, or host:path with a password) with the script;
// its output goes to files beside the script. Times the whole process.
ResultadoIsql executaIsql(const std::string& banco, const std::string& senha,
                          const std::filesystem::path& roteiro);

} // namespace bench
