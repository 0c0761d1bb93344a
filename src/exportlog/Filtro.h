#pragma once

#include <array>
#include <string_view>

namespace exportlog {

// Which deliveries a search looks at: all, those still to be made ("N") or those made ("S").
enum class Filtro { Todos = 0, NaoExportados = 1, Exportados = 2 };

// The filter's item in the window's radio group, in its order.
inline constexpr std::array<std::string_view, 3> ItensFiltro{"Todos", "Não Exportados", "Exportados"};

// What the label beside the grids says after a search with the filter.
constexpr std::string_view textoLbCons(Filtro filtro) {
    switch (filtro) {
    case Filtro::NaoExportados:
        return "Não Sincronizados";
    case Filtro::Exportados:
        return "Sincronizados";
    case Filtro::Todos:
        break;
    }
    return "";
}

} // namespace exportlog
