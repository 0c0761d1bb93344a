#pragma once

#include <string_view>

namespace logs {

enum class NivelLog { Info, Erro, Alerta, Debug };

// The level as it appears in the line.
constexpr std::string_view textoNivel(NivelLog nivel) {
    switch (nivel) {
    case NivelLog::Info:
        return "INFO";
    case NivelLog::Erro:
        return "ERRO";
    case NivelLog::Alerta:
        return "ALERTA";
    case NivelLog::Debug:
        return "DEBUG";
    }
    return "INFO";
}

} // namespace logs
