#include "gui/ConsoleWindows.h"

namespace gui {

ConsoleWindows consoleWindows() {
    ConsoleWindows windows;
    // Each window arrives with one line here, e.g.
    //   windows.janelas.add(app::Comando::Config, [](QWidget* owner, const app::ContextoJanela& c) {
    //       return new TFConfigServer(c, owner); });
    return windows;
}

} // namespace gui
