#pragma once

#include "gui/MenuPrin.h"
#include "gui/WindowRegistry.h"

namespace gui {

// Where the console's windows plug into its main window: each command's window registers its
// factory here and the login installs its window factory. A command left out stays disabled;
// without a login factory the console shows no login.
void installConsoleWindows(MenuPrin& menu, WindowRegistry& janelas);

} // namespace gui
