#include "gui/ErrorDisplay.h"

#include "gui/Prompts.h"

namespace gui {

void showError(const std::exception& error) {
    prompts().message(Icon::Error, TituloErro, error.what());
}

bool runGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        showError(error);
        return false;
    }
}

} // namespace gui
