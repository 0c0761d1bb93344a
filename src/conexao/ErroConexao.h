#pragma once

#include <stdexcept>

namespace conexao {

// A failure of this layer, carrying the Portuguese text the user is shown. Errors of the server
// that the routines here let through stay db::Error; this type marks a text already written for
// the user (translated, or wrapped with what failed), so callers need not translate it again.
class ErroConexao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace conexao
