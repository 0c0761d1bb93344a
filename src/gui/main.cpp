#include "base/CaminhoIni.h"
#include "gui/ConfCaminhoIni.h"
#include "gui/ConsoleWindows.h"
#include "gui/MenuPrin.h"
#include "gui/QtPrompts.h"
#include "gui/TFConfCaminhoIni.h"
#include "gui/TMenuPrin.h"
#include "gui/TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv) {
    gui::TerminationSignals::block();
    QApplication app(argc, argv);
    // A signal leaves every event loop, the set-up window's and the boxes' included; the
    // start-up then stops at its next step and main returns.
    gui::TerminationSignals terminacao([] { QApplication::quit(); });
    // The main window's close ends the program, whatever other window is still open.
    app.setQuitOnLastWindowClosed(false);

    gui::QtPrompts qtPrompts;
    gui::installPrompts(&qtPrompts);

    gui::MenuPrin menu(gui::prompts());
    menu.setConfCaminhoIni([] {
        gui::ConfCaminhoIni conf(gui::prompts(), base::caminhoIniPadrao());
        gui::TFConfCaminhoIni janela(conf);
        janela.exec();
    });
    if (!menu.FormCreate())
        return 1;

    gui::WindowRegistry janelas;
    gui::installConsoleWindows(menu, janelas);
    gui::TMenuPrin janela(menu, std::move(janelas));
    janela.show();
    // Without a window manager (a bare X server) nobody else activates it, and the activation
    // is where the login and the status bar happen.
    janela.activateWindow();
    return app.exec();
}
