#include "gui/ConsoleWindows.h"

#include "gui/TFCadFilial.h"
#include "gui/TFConfigServer.h"

namespace gui {

ConsoleWindows consoleWindows() {
    ConsoleWindows windows;
    windows.janelas.add(app::Comando::Config, [](QWidget* owner, const app::ContextoJanela& c) {
        return new TFConfigServer(c, owner);
    });
    // Each window arrives with one line here, e.g.
    //   windows.janelas.add(app::Comando::Config, [](QWidget* owner, const app::ContextoJanela& c) {
    //       return new TFConfigServer(c, owner); });
    windows.janelas.add(app::Comando::Filial, [](QWidget* owner, const app::ContextoJanela& c) {
        return new TFCadFilial(c, owner);
    });
    return windows;
}

} // namespace gui
