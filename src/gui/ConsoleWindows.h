#pragma once

#include "app/LoginWindow.h"
#include "app/MenuPrin.h"
#include "gui/WindowRegistry.h"

#include <functional>

namespace gui {

class TMenuPrin;

// The console's windows as the main window opens them: one factory per command, and the
// login's. Each factory gets the context the window works with; a command left out stays
// disabled, and without a login the console shows none. The login works on the main window
// itself (its menu, its alias database), so it is made for one once that window exists.
struct ConsoleWindows {
    WindowRegistry janelas;
    std::function<app::LoginWindowFactory(app::MenuPrin& menu, TMenuPrin& janela)> login;
};

ConsoleWindows consoleWindows();

} // namespace gui
