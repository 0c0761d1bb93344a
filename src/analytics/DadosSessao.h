#pragma once

#include <functional>
#include <optional>
#include <string>

namespace analytics {

// What a usage report needs from the session: the logged-in branch and where the program runs.
struct DadosSessao {
    std::string NomeComputador; // the session's workstation name
    std::string Cnpj;           // the branch's tax number (CGC), as stored
    std::string NomeEmpresa;    // the branch's name (NOMEEMPRESA)
    std::string Versao;         // the version shown in the main window's caption
};

// Asked on the interface thread for every report: no value (or an error) while no branch is
// logged in, and the report is dropped.
using FonteSessao = std::function<std::optional<DadosSessao>()>;

} // namespace analytics
