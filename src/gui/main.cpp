#include "base/CaminhoIni.h"
#include "gui/ConfCaminhoIni.h"
#include "gui/ConsoleWindows.h"
#include "gui/MenuPrin.h"
#include "gui/QtPrompts.h"
#include "gui/TFConfCaminhoIni.h"
#include "gui/TMenuPrin.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The main window's close ends the program, whatever other window is still open.
    app.setQuitOnLastWindowClosed(false);

    gui::QtPrompts qtPrompts;
    gui::installPrompts(&qtPrompts);

    gui::MenuPrin menu(gui::prompts());
    menu.setConfCaminhoIni([] {
        gui::ConfCaminhoIni conf(gui::prompts(), base::caminhoIniPadrao());
        gui::TFConfCaminhoIni janela(conf);
        janela.exec();
        return conf.encerramentoPedido();
    });
    if (!menu.FormCreate())
        return 1;

    gui::WindowRegistry janelas;
    gui::installConsoleWindows(menu, janelas);
    gui::TMenuPrin janela(menu, std::move(janelas));
    janela.show();
    return app.exec();
}
