#pragma once

#include "db/Connection.h"
#include "login/TCadusua.h"

#include <optional>
#include <string>

namespace login {

// Reads users from CADUSUA on a connection it is given (and does not own).
class TCadusuaDao {
public:
    explicit TCadusuaDao(db::Connection& conexao) : conexao_(conexao) {}

    static std::string getSql();

    // The user's record, or nothing when the table has no row for the name (compared as given).
    // A missing required column fails with the data layer's error.
    std::optional<TCadusua> busca(const std::string& usuario);

private:
    db::Connection& conexao_;
};

} // namespace login
