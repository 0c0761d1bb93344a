#pragma once

#include "app/Comandos.h"
#include "app/MenuPrin.h"
#include "gui/WindowRegistry.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace login {
class ItemMenuSimples;
class MenuComandos;
} // namespace login

namespace gui {

// The console's main window: a frame for child windows, a toolbar and a menu bar with the same
// six commands, and a status bar that shows who is logged in where. Closing it ends the program.
class TMenuPrin : public QMainWindow {
public:
    TMenuPrin(app::MenuPrin& logica, WindowRegistry janelas, QWidget* parent = nullptr);
    ~TMenuPrin() override;

    // What ending the program means; the application's quit unless told otherwise.
    void setEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }
    // Ends the program from elsewhere (the login): the same end as closing the window.
    void EncerraPrograma();

    // The menu bar as the login keeps it (the personal menu it adds in front of the commands);
    // the bar follows its changes. Null: the six commands only.
    void setMenuLogin(login::MenuComandos* menu);

    QToolBar* ToolBar1;
    QStatusBar* StatusBar1;
    QMdiArea* Area;

    QToolButton* botao(app::Comando comando) const { return botoes_[indice(comando)]; }
    QAction* item(app::Comando comando) const { return itens_[indice(comando)]; }
    QLabel* painel(int numero) const { return paineis_[static_cast<std::size_t>(numero)]; }

    // The commands; each toolbar button and its menu item share one.
    void ConfigClick();
    void FilialClick();
    void ConsultaClick();
    void ExcluirClick();
    void RetcarClick();
    void SairClick();

    void FormActivate();

    // Enables each command the user may reach and whose window exists.
    void atualizaComandos();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static std::size_t indice(app::Comando comando) { return static_cast<std::size_t>(comando); }
    void abre(app::Comando comando);
    void mostraModal(QWidget* janela);
    void mostraPaineis();
    void montaBarraMenu();
    QMenu* submenu(login::ItemMenuSimples& item, QWidget* parent);

    app::MenuPrin& logica_;
    WindowRegistry janelas_;
    std::function<void()> endProgram_;
    std::array<QToolButton*, app::TabelaComandos.size()> botoes_{};
    std::array<QAction*, app::TabelaComandos.size()> itens_{};
    std::array<QLabel*, app::MenuPrin::NumeroPaineis> paineis_{};
    login::MenuComandos* menuLogin_ = nullptr;
    std::vector<QMenu*> submenus_;
};

} // namespace gui
