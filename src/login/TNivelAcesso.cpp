#include "login/TNivelAcesso.h"

namespace login {

std::uint8_t TNivelAcesso::nivelDoTexto(std::string_view nivel) {
    // Only a single character counts: "3" gives 3, while "12" or "4" give 0.
    if (nivel.size() == 1 && nivel[0] >= '0' && nivel[0] <= '3')
        return static_cast<std::uint8_t>(nivel[0] - '0');
    return 0;
}

} // namespace login
