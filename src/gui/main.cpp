#include "app/ConfCaminhoIni.h"
#include "app/MenuPrin.h"
#include "base/CaminhoIni.h"
#include "gui/ConsoleWindows.h"
#include "gui/QtPrompts.h"
#include "gui/TFConfCaminhoIni.h"
#include "gui/TMenuPrin.h"
#include "gui/TerminationSignals.h"
#include "gui/UsageReports.h"

#include <QApplication>

int main(int argc, char** argv) {
    gui::TerminationSignals::block();
    QApplication aplicacao(argc, argv);
    // A signal leaves every event loop, the set-up window's and the boxes' included; the
    // start-up then stops at its next step and main returns.
    gui::TerminationSignals terminacao([] { gui::TerminationSignals::endEverything(); });
    // The main window's close ends the program, whatever other window is still open.
    aplicacao.setQuitOnLastWindowClosed(false);

    gui::QtPrompts qtPrompts;
    app::installPrompts(&qtPrompts);
    gui::installUsageReports();

    gui::ConsoleWindows windows = gui::consoleWindows();
    app::MenuPrin menu(app::prompts());
    menu.setConfCaminhoIni([] {
        app::ConfCaminhoIni conf(app::prompts(), base::caminhoIniPadrao());
        gui::TFConfCaminhoIni janela(conf);
        janela.exec();
    });
    if (!menu.FormCreate() || gui::TerminationSignals::requested())
        return gui::TerminationSignals::requested() ? 0 : 1;

    gui::TMenuPrin janela(menu, std::move(windows.janelas));
    if (windows.login)
        menu.setLoginFactory(windows.login(menu, janela));
    janela.show();
    // Without a window manager (a bare X server) nobody else activates it, and the activation
    // is where the login and the status bar happen.
    janela.activateWindow();
    return aplicacao.exec();
}
