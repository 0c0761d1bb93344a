/*
 * Shows unhandled errors in an error box through the program's prompts, and wraps handlers so that
 * an exception becomes that box and a false result.
 */
#include "gui/ErrorDisplay.h"

#include "app/Prompts.h"

namespace gui {

void showError(const std::exception& error) {
    app::prompts().message(app::Icon::Error, app::TituloErro, error.what());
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
