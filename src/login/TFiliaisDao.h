#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "login/TColFiliais.h"
#include "login/TFiliais.h"

#include <optional>
#include <string>

namespace login {

// Reads branches from FILIAIS, with their city and state, on a connection it is given (and
// does not own).
class TFiliaisDao {
public:
    explicit TFiliaisDao(db::Connection& conexao) : conexao_(conexao) {}

    static std::string getSql();
    static std::string getSqlPorCodigo();

    // Every branch that passes the filter (an SQL condition the program writes, or empty for
    // all), in the given order (an ORDER BY list, or empty for ascending code). Nothing, not an
    // empty list, when no branch passes.
    std::optional<TColFiliais> lista(const std::string& filtro, const std::string& ordem);

    // The branch of the query's current row, with its city and state looked up.
    TFiliais montaFilial(const db::Query& linha);

    // The branch of that code, or nothing without a row.
    std::optional<TFiliais> busca(const std::string& codigo);

    // The branch's tax number (CGC), empty when there is no such branch.
    std::string buscaCnpj(const std::string& codigo);

private:
    db::Connection& conexao_;
};

} // namespace login
