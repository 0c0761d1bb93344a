#pragma once

#include "app/LoginWindow.h"
#include "gui/WindowRegistry.h"

namespace gui {

// The console's windows as the main window opens them: one factory per command, and the
// login's. Each factory gets the context the window works with; a command left out stays
// disabled, and without a login factory the console shows no login.
struct ConsoleWindows {
    WindowRegistry janelas;
    app::LoginWindowFactory login;
};

ConsoleWindows consoleWindows();

} // namespace gui
