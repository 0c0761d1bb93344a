#pragma once

#include "login/TColFiliais.h"
#include "login/TFiliais.h"

#include <optional>
#include <string>

namespace login {

// Where the session gets its branches: over the business layer's shared connection.
class TFilialBO {
public:
    static TFilialBO& getInstancia();

    // The branch of that code, or nothing without a row. Failures are thrown as Erro
    // "Falha ao buscar dados da Filial \"CODE\"." + line break + the failure's text.
    std::optional<TFiliais> buscaFilial(const std::string& codigo);

    // As TFiliaisDao::lista. Failures are thrown as Erro "Falha ao buscar lista de filiais." +
    // line break + the failure's text.
    std::optional<TColFiliais> listaFiliais(const std::string& filtro, const std::string& ordem);

private:
    TFilialBO() = default;
};

} // namespace login
