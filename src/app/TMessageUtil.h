#pragma once

#include <functional>
#include <string_view>


namespace app {

// The standard warning, information and confirmation boxes the configuration window's checks
// use. After a warning the offending control gets the focus, when it can take it.
class TMessageUtil {
public:
    // Gives the focus to a control; a logic class passes whatever its form does to focus a field.
    using Controle = std::function<void()>;

    static bool Aviso(std::string_view mensagem, const Controle& controle = {});
    static bool Informacao(std::string_view mensagem, const Controle& controle = {});
    static bool Confirma(std::string_view mensagem);
    static bool ConfirmaComFoco(std::string_view mensagem, const Controle& controle = {});

    // A program without windows shows nothing and takes every confirmation as Yes.
    static void setProgramaConsole(bool console);

    // Captions of the standard boxes.
    static constexpr std::string_view TituloAviso = "Warning";
    static constexpr std::string_view TituloInformacao = "Information";
    static constexpr std::string_view TituloConfirma = "Confirm";
};


} // namespace app
