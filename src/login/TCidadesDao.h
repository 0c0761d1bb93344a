#pragma once

#include "db/Connection.h"
#include "login/TCidades.h"

#include <optional>
#include <string>

namespace login {

// Reads cities from CIDADES on a connection it is given (and does not own).
class TCidadesDao {
public:
    explicit TCidadesDao(db::Connection& conexao) : conexao_(conexao) {}

    static std::string getSql();
    // The city of that code, or nothing without a row.
    std::optional<TCidades> busca(const std::string& codigo);

private:
    db::Connection& conexao_;
};

} // namespace login
