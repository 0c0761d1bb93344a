#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Captions of the program's own boxes.
inline constexpr std::string_view TituloInformacao = "Informação";
inline constexpr std::string_view TituloAlerta = "Alerta";
inline constexpr std::string_view TituloConfirmacao = "Confirmação";
// Errors nobody caught on the way: the default error display.
inline constexpr std::string_view TituloErro = "Erro";

enum class Icon { None, Information, Warning, Error, Question };

// Every message box, question and file dialog of the program goes through here, so that the
// logic classes can say what to ask without knowing widgets, and tests can script the answers.
// Texts are UTF-8 and exactly as the program means them (a "\r" stays a "\r").
class Prompts {
public:
    virtual ~Prompts() = default;

    // A box with a single OK button.
    virtual void message(Icon icon, std::string_view title, std::string_view text) = 0;

    // A box with Yes and No buttons; true for Yes.
    virtual bool question(Icon icon, std::string_view title, std::string_view text) = 0;

    // A file-open dialog. The filter is "description|pattern" pairs joined by "|", e.g.
    // "*.*|*.*". Nothing when the user cancels.
    virtual std::optional<std::string> openFile(std::string_view title, std::string_view filter) = 0;
};

// The service the program runs with. Until one is installed every call throws std::logic_error,
// so a forgotten set-up fails loudly instead of blocking on a real box.
Prompts& prompts();

// Installs a service (not owned; nullptr uninstalls) and returns the one it replaces.
Prompts* installPrompts(Prompts* service);

} // namespace app
