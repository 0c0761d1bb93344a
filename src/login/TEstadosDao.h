#pragma once

#include "db/Connection.h"
#include "login/TEstados.h"

#include <optional>
#include <string>

namespace login {

// Reads states from ESTADOS on a connection it is given (and does not own).
class TEstadosDao {
public:
    explicit TEstadosDao(db::Connection& conexao) : conexao_(conexao) {}

    static std::string getSql();
    // The state of that code, or nothing without a row.
    std::optional<TEstados> busca(const std::string& estado);

private:
    db::Connection& conexao_;
};

} // namespace login
