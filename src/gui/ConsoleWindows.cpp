#include "gui/ConsoleWindows.h"

namespace gui {

void installConsoleWindows(MenuPrin& /*menu*/, WindowRegistry& /*janelas*/) {
    // No command window and no login exist yet. Each arrives with one line here: a window
    // factory added to `janelas` for its command, or the login's factory set on `menu`.
}

} // namespace gui
