#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace login {

// A user's access level to one window, as the session records it.
struct TNivelAcesso {
    std::uint8_t Nivel = 0; // 0 to 3; 3 is full access
    std::string Form;       // the window's name

    // The level a stored level character stands for: "0" to "3" give 0 to 3, anything else 0.
    static std::uint8_t nivelDoTexto(std::string_view nivel);
};

} // namespace login
