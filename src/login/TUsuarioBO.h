#pragma once

#include "login/TCadusua.h"

#include <optional>
#include <string>

namespace login {

// Where the session gets its users: over the business layer's shared connection.
class TUsuarioBO {
public:
    static TUsuarioBO& getInstancia();
    static TUsuarioBO& get() { return getInstancia(); }

    // The user's record, or nothing without a row. Failures are thrown as Erro
    // "Falha ao buscar dados do usuário \"NOME\"." + line break + the failure's text.
    std::optional<TCadusua> buscaUsuario(const std::string& usuario);

private:
    TUsuarioBO() = default;
};

} // namespace login
