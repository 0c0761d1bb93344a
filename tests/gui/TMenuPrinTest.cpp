/*
 * Tests the main window: buttons and menu items built from TabelaComandos, status-bar panels,
 * enabling by registered window and by login permission, opening of modal and non-modal windows,
 * ending the program, and login at activation. SetUp clears the global login values, writes an ini
 * file beside the executable naming the test database, and runs menu.FormCreate. janela() builds a
 * WindowRegistry whose factories count each opening in abertas. For modal commands they return a
 * self-closing window; otherwise they return a plain child widget. The program-end hook only
 * increments encerramentos, so tests can check that it was called without the process stopping.
 */
#include "gui/TMenuPrin.h"
#include "base/CaminhoIni.h"
#include "support/BesideExecutable.h"
#include "app/LoginValues.h"
#include "support/ScriptedPrompts.h"
#include "app/WindowShownReport.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using app::Comando;
using app::TabelaComandos;

// Passes the size explicitly because a string_view need not be null-terminated.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A window that closes itself as soon as it runs, so that a modal command returns.
QWidget* janelaQueFecha(QWidget* owner, bool dialogo) {
    QWidget* janela = dialogo ? new QDialog(owner) : new QWidget(owner);
    // The zero-interval timer fires once the window's modal loop runs; with the window as context,
    // it is dropped if the window is destroyed first.
    QTimer::singleShot(0, janela, &QWidget::close);
    return janela;
}

class TMenuPrinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The login values are global and would otherwise carry over from earlier tests.
        app::loginValues() = {};
        base::gravarCaminhoIni(beside.caminhoIni(), {banco.path().string(), "SYSDBA", "masterkey"});
        // The ASSERT stops the test when FormCreate reports failure.
        ASSERT_TRUE(menu.FormCreate());
    }

    // The main window with a counting window factory for each command given.
    std::unique_ptr<gui::TMenuPrin> janela(std::initializer_list<Comando> comandos, bool dialogos = true) {
        gui::WindowRegistry registro;
        for (Comando c : comandos) {
            // c and dialogos are captured by value because the loop variable and the parameter no
            // longer exist when the factory runs later.
            registro.add(c, [this, c, dialogos](QWidget* owner, const app::ContextoJanela&) -> QWidget* {
                ++abertas[c];
                // Only modal commands get the self-closing window, so a modal open returns instead
                // of waiting; ultimaModal nulls itself once that window is freed.
                if (app::definicao(c).modo == app::ModoJanela::Modal) {
                    ultimaModal = janelaQueFecha(owner, dialogos);
                    return ultimaModal;
                }
                return new QWidget(owner);
            });
        }
        // The registry is moved in, so the main window holds the factories from here on.
        auto w = std::make_unique<gui::TMenuPrin>(menu, std::move(registro));
        w->setEndProgram([this] { ++encerramentos; });
        return w;
    }

    testsupport::BesideExecutable beside;
    testsupport::TestDatabase banco;
    testsupport::ScriptedPrompts prompts;
    app::MenuPrin menu{prompts};
    std::map<Comando, int> abertas;
    QPointer<QWidget> ultimaModal;
    int encerramentos = 0;
};

TEST_F(TMenuPrinTest, ToolbarMenuAndStatusBarAreLaidOutAsDesigned) {
    auto w = janela({});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Integração Web OffLine Servidor - v.29.07dd0(RL)"));
    EXPECT_EQ(w->ToolBar1->height(), 60);

    const QList<QAction*> itens = w->menuBar()->actions();
    const QList<QAction*> naBarra = w->ToolBar1->actions();
    // Six top-level entries in each bar; the loop below matches them to TabelaComandos by index,
    // so table order must equal display order.
    ASSERT_EQ(itens.size(), 6);
    ASSERT_EQ(naBarra.size(), 6);
    for (std::size_t i = 0; i < TabelaComandos.size(); ++i) {
        const auto& def = TabelaComandos[i];
        SCOPED_TRACE(def.item);
        QToolButton* b = w->botao(def.comando);
        EXPECT_EQ(b->objectName(), qt(def.botao));
        EXPECT_EQ(b->text(), qt(def.legendaBotao));
        EXPECT_EQ(b->size(), QSize(70, 55));
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(b->icon().isNull());
        // The i-th toolbar action's widget is the command's button, which ties toolbar order to
        // table order.
        EXPECT_EQ(w->ToolBar1->widgetForAction(naBarra.at(static_cast<qsizetype>(i))), b);

        QAction* a = itens.at(static_cast<qsizetype>(i));
        EXPECT_EQ(a, w->item(def.comando));
        EXPECT_EQ(a->objectName(), qt(def.item));
        EXPECT_EQ(a->text(), qt(def.legendaItem));
        EXPECT_EQ(a->statusTip(), a->text());
        EXPECT_EQ(a->toolTip(), a->text());
        // Top-level items are plain actions with no submenus.
        EXPECT_EQ(a->menu(), nullptr);
    }

    // Widths of panels 0 to 4, in that order.
    const std::array<int, 5> larguras{300, 85, 78, 38, 35};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->painel(i)->width(), larguras[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(w->StatusBar1->height(), 31);
}

// The captions and names the user and the other windows know, in the order they appear.
TEST_F(TMenuPrinTest, ToolbarAndMenuShowTheSixCommandsInOrder) {
    auto w = janela({});
    QStringList botoes, nomesBotoes, itens, nomesItens;
    for (QAction* a : w->ToolBar1->actions()) {
        const QWidget* b = w->ToolBar1->widgetForAction(a);
        ASSERT_NE(qobject_cast<const QToolButton*>(b), nullptr);
        botoes << qobject_cast<const QToolButton*>(b)->text();
        nomesBotoes << b->objectName();
    }
    for (QAction* a : w->menuBar()->actions()) {
        itens << a->text();
        nomesItens << a->objectName();
    }
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Configuração"), QStringLiteral("Filiais"),
                                   QStringLiteral("Consulta"), QStringLiteral("Exclusão"),
                                   QStringLiteral("Ret.Caracter"), QStringLiteral("Sair")}));
    EXPECT_EQ(nomesBotoes, (QStringList{QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton4"),
                                        QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton5"),
                                        QStringLiteral("SpeedButton6"), QStringLiteral("SpeedButton3")}));
    EXPECT_EQ(itens,
              (QStringList{QStringLiteral("Configuração"), QStringLiteral("Filiais para Sincronização"),
                           QStringLiteral("Consulta Itens Exportados"), QStringLiteral("Exclusão de Itens"),
                           QStringLiteral("Retirar caracteres inválidos"), QStringLiteral("Sair")}));
    EXPECT_EQ(nomesItens,
              (QStringList{QStringLiteral("Config"), QStringLiteral("Filial"), QStringLiteral("Consulta"),
                           QStringLiteral("Excluir"), QStringLiteral("Retcar"), QStringLiteral("Sair")}));
}

// Each toolbar button and its menu item run one handler: both open the command's window.
TEST_F(TMenuPrinTest, ButtonAndMenuItemOfEachCommandOpenItsWindow) {
    // Both kinds of modal window are tried, a QDialog and a plain QWidget, to check that each
    // returns closed and freed.
    for (bool dialogos : {true, false}) {
        SCOPED_TRACE(dialogos ? "modal dialogs" : "modal plain windows");
        abertas.clear();
        auto w =
            janela({Comando::Config, Comando::Filial, Comando::Consulta, Comando::Excluir, Comando::Retcar},
                   dialogos);
        w->show();
        for (const auto& def : TabelaComandos) {
            if (def.comando == Comando::Sair)
                continue;
            SCOPED_TRACE(def.item);
            EXPECT_TRUE(w->botao(def.comando)->isEnabled());
            EXPECT_TRUE(w->item(def.comando)->isEnabled());
            w->botao(def.comando)->click();
            // A click opens once and a trigger opens again, 1 then 2, so each source runs the
            // handler exactly once.
            EXPECT_EQ(abertas[def.comando], 1);
            w->item(def.comando)->trigger();
            EXPECT_EQ(abertas[def.comando], 2);
            if (def.modo == app::ModoJanela::Modal) {
                // The self-closing modal window has already been freed by the time the handler
                // returns.
                EXPECT_TRUE(ultimaModal.isNull()) << "a modal window returns closed and freed";
            }
        }
        EXPECT_EQ(encerramentos, 0);
    }
}

TEST_F(TMenuPrinTest, CommandsWithoutAWindowOrPermissionAreDisabled) {
    auto w = janela({Comando::Excluir, Comando::Config});
    for (const auto& def : TabelaComandos) {
        // Only Excluir and Config have factories; Sair needs none and stays enabled.
        const bool esperado =
            def.comando == Comando::Excluir || def.comando == Comando::Config || def.comando == Comando::Sair;
        EXPECT_EQ(w->botao(def.comando)->isEnabled(), esperado) << def.item;
        EXPECT_EQ(w->item(def.comando)->isEnabled(), esperado) << def.item;
    }

    // The login takes a command away: its button goes with its menu item.
    menu.setPermitido(Comando::Excluir, false);
    EXPECT_FALSE(w->botao(Comando::Excluir)->isEnabled());
    EXPECT_FALSE(w->item(Comando::Excluir)->isEnabled());
    // Calling the handler directly while the command is not permitted opens nothing, so the
    // handler checks permission and not only the disabled controls.
    w->ExcluirClick();
    EXPECT_EQ(abertas[Comando::Excluir], 0);
    menu.setPermitido(Comando::Sair, false);
    // Removing permission for Sair does not disable it.
    EXPECT_TRUE(w->botao(Comando::Sair)->isEnabled());
}

TEST_F(TMenuPrinTest, EveryClickOpensAnotherWindowForTheNonModalCommands) {
    auto w = janela({Comando::Excluir, Comando::Retcar});
    w->show();
    w->botao(Comando::Excluir)->click();
    w->item(Comando::Excluir)->trigger();
    // Each Excluir open adds a separate MDI child, one per click.
    const auto filhas = w->Area->subWindowList();
    ASSERT_EQ(filhas.size(), 2);
    EXPECT_NE(filhas[0]->widget(), filhas[1]->widget());
    EXPECT_TRUE(filhas[0]->isVisible());
    EXPECT_TRUE(filhas[1]->isVisible());

    w->botao(Comando::Retcar)->click();
    w->botao(Comando::Retcar)->click();
    int separadas = 0;
    // Retcar windows are separate top-level windows owned by the main window rather than MDI
    // children, so they are counted among its direct children that are windows.
    for (QWidget* filho : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (filho->isWindow() && filho->isVisible())
            ++separadas;
    EXPECT_EQ(separadas, 2);
    EXPECT_EQ(w->Area->subWindowList().size(), 2);

    // A closed child frees itself.
    QPointer<QMdiSubWindow> primeira = filhas[0];
    primeira->close();
    // The closed child deletes itself; dispatching deferred deletes lets the QPointer see it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(primeira.isNull());
}

TEST_F(TMenuPrinTest, SairFromToolbarOrMenuEndsTheProgram) {
    for (bool doMenu : {false, true}) {
        SCOPED_TRACE(doMenu ? "menu" : "toolbar");
        encerramentos = 0;
        auto w = janela({});
        w->show();
        if (doMenu)
            w->item(Comando::Sair)->trigger();
        else
            w->botao(Comando::Sair)->click();
        EXPECT_EQ(encerramentos, 1);
        // Sair also hides the main window besides calling the end hook once.
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(TMenuPrinTest, ClosingTheWindowEndsTheProgram) {
    auto w = janela({});
    w->show();
    w->close();
    // A plain close reaches the end hook exactly once.
    EXPECT_EQ(encerramentos, 1);
}

class LoginContado : public app::LoginWindow {
public:
    explicit LoginContado(int& mostras) : mostras_(mostras) {}
    bool showModal() override {
        ++mostras_;
        app::loginValues() = {"Casa Ipê", "MARIA", "15/09/2025", "01"};
        return true;
    }

private:
    int& mostras_;
};

TEST_F(TMenuPrinTest, ActivationLogsInOnceAndRefreshesTheStatusBarEveryTime) {
    int mostras = 0;
    menu.setLoginFactory([&](const app::ContextoJanela&) { return std::make_unique<LoginContado>(mostras); });
    auto w = janela({});
    w->show();

    // The activation is sent directly so it arrives at a known moment.
    QEvent ativa(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w.get(), &ativa);
    EXPECT_EQ(mostras, 1);
    EXPECT_EQ(w->painel(1)->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(w->painel(2)->text(), QStringLiteral("15/09/2025"));
    EXPECT_TRUE(w->painel(0)->text().startsWith(QStringLiteral("Casa Ipê/")));

    app::loginValues().UsuarioLogin = "JOSE";
    QCoreApplication::sendEvent(w.get(), &ativa);
    // A second activation does not show the login again but refreshes the panels from the current
    // values.
    EXPECT_EQ(mostras, 1);
    EXPECT_EQ(w->painel(1)->text(), QStringLiteral("JOSE"));
    EXPECT_EQ(encerramentos, 0);
}

TEST_F(TMenuPrinTest, ALoginThatRefusesEndsTheProgram) {
    class Recusa : public app::LoginWindow {
        bool showModal() override { return false; }
    };
    menu.setLoginFactory([](const app::ContextoJanela&) { return std::make_unique<Recusa>(); });
    auto w = janela({});
    // FormActivate is called directly; a refused login must end the program.
    w->FormActivate();
    EXPECT_EQ(encerramentos, 1);
}

TEST_F(TMenuPrinTest, ReportsItsCaptionWhenShown) {
    std::vector<std::string> relatados;
    app::setWindowShownReceiver([&](const std::string& caption) { relatados.push_back(caption); });
    auto w = janela({});
    w->show();
    // The receiver is cleared once show has reported, so later windows do not push into this local
    // vector.
    app::setWindowShownReceiver({});
    EXPECT_EQ(relatados, std::vector<std::string>{"Integração Web OffLine Servidor - v.29.07dd0(RL)"});
}

// An error in a handler is shown, and the window goes on.
TEST_F(TMenuPrinTest, AnErrorInACommandIsShown) {
    gui::WindowRegistry registro;
    // The factory throws; the click handler must catch the exception and show its text as an error
    // with the title "Erro".
    registro.add(Comando::Excluir, [](QWidget*, const app::ContextoJanela&) -> QWidget* { throw std::runtime_error("falhou ao abrir"); });
    gui::TMenuPrin w(menu, std::move(registro));
    w.botao(Comando::Excluir)->click();
    EXPECT_EQ(prompts.shown(),
              std::vector{testsupport::message(app::Icon::Error, "Erro", "falhou ao abrir")});
}

} // namespace
