#pragma once

#include <array>
#include <string_view>

namespace app {

// The six commands of the main window, each reachable from a toolbar button and a menu item.
enum class Comando { Config, Filial, Consulta, Excluir, Retcar, Sair };

// How a command's window is shown.
enum class ModoJanela {
    Modal,    // the command returns when the window closes
    Filha,    // a child window inside the main window; every click opens another
    Separada, // a window of its own beside the main window; every click opens another
    Nenhuma,  // no window: "Sair" closes the main window
};

struct DefinicaoComando {
    Comando comando;
    std::string_view botao; // toolbar button
    std::string_view legendaBotao;
    std::string_view item;        // menu item
    std::string_view legendaItem; // also its hint
    ModoJanela modo;
};

// In the order of the toolbar (left to right) and of the menu bar.
inline constexpr std::array<DefinicaoComando, 6> TabelaComandos{{
    {Comando::Config, "SpeedButton1", "Configuração", "Config", "Configuração", ModoJanela::Modal},
    {Comando::Filial, "SpeedButton4", "Filiais", "Filial", "Filiais para Sincronização", ModoJanela::Modal},
    {Comando::Consulta, "SpeedButton2", "Consulta", "Consulta", "Consulta Itens Exportados",
     ModoJanela::Modal},
    {Comando::Excluir, "SpeedButton5", "Exclusão", "Excluir", "Exclusão de Itens", ModoJanela::Filha},
    {Comando::Retcar, "SpeedButton6", "Ret.Caracter", "Retcar", "Retirar caracteres inválidos",
     ModoJanela::Separada},
    {Comando::Sair, "SpeedButton3", "Sair", "Sair", "Sair", ModoJanela::Nenhuma},
}};

constexpr const DefinicaoComando& definicao(Comando comando) {
    return TabelaComandos[static_cast<std::size_t>(comando)];
}

} // namespace app
