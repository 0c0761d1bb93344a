/*
 * Builds the console's window registry. Each menu command is paired with a factory that creates
 * its window as a child of the given owner, using the context passed in. The login slot gets
 * fabricaLogin.
 */
#include "gui/ConsoleWindows.h"

#include "gui/LoginTelaSenha.h"
#include "gui/TFCadFilial.h"
#include "gui/TFConfigServer.h"
#include "gui/TFConsExports.h"
#include "gui/TFEliminDados.h"
#include "gui/TFExcluirCaracter.h"

namespace gui {

ConsoleWindows consoleWindows() {
    ConsoleWindows windows;
    windows.janelas.add(app::Comando::Config, [](QWidget* owner, const app::ContextoJanela& c) {
        return new TFConfigServer(c, owner);
    });
    windows.janelas.add(app::Comando::Filial, [](QWidget* owner, const app::ContextoJanela& c) {
        return new TFCadFilial(c, owner);
    });
    windows.janelas.add(app::Comando::Consulta, [](QWidget* owner, const app::ContextoJanela& c) {
        return new TFConsExports(c, owner);
    });
    windows.janelas.add(app::Comando::Excluir, [](QWidget* owner, const app::ContextoJanela& c) {
        return new TFEliminDados(c, owner);
    });
    windows.janelas.add(app::Comando::Retcar, [](QWidget* owner, const app::ContextoJanela& c) {
        return new TFExcluirCaracter(c, owner);
    });
    // Stored, not called: fabricaLogin needs the menu and the main window, which this function
    // does not have.
    windows.login = fabricaLogin;
    return windows;
}

} // namespace gui
