#pragma once

#include "app/LoginWindow.h"
#include "app/MenuPrin.h"
#include "gui/TMenuPrin.h"
#include "login/LeitorDigital.h"
#include "login/MenuComandos.h"

#include <QPointer>

#include <memory>

namespace gui {

class TTelaSenha;

// The login window as the main window keeps it: the "Senha Inicial" window over the main
// window's connection, alias database, access table and menu, made once at the first
// activation and kept for the idle lock.
class LoginTelaSenha : public app::LoginWindow {
public:
    // A reader factory stands in for the drivers this platform lacks (tests); none: no reader.
    LoginTelaSenha(app::MenuPrin& menu, TMenuPrin& janela, const app::ContextoJanela& contexto,
                   login::FabricaLeitor fabricaLeitor = {});
    ~LoginTelaSenha() override;

    bool showModal() override;

    TTelaSenha& tela() { return *tela_; }
    login::MenuComandos& menuComandos() { return menuComandos_; }

private:
    // The main window may go first (at the program's end it does).
    QPointer<TMenuPrin> janela_;
    login::MenuComandos menuComandos_;
    std::unique_ptr<TTelaSenha> tela_;
};

// The factory the main window's logic calls at its first activation.
app::LoginWindowFactory fabricaLogin(app::MenuPrin& menu, TMenuPrin& janela);

} // namespace gui
