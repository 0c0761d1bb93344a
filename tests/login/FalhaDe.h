#pragma once

#include "login/Erro.h"

#include <functional>
#include <string>

namespace login::teste {

// The text of the login::Erro the action throws, or "(sem erro)".
inline std::string falhaDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Erro& e) {
        return e.what();
    }
    return "(sem erro)";
}

} // namespace login::teste
