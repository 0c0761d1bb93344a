/*
 * Tests the window that removes invalid characters from the client table. It asks a question; on
 * Yes it walks the client rows with a progress gauge, reports completion and closes. On a database
 * failure it closes and shows the error. The fixture builds each window's context from a test
 * database connection, scripted prompts, login values, the system clock and a callback that
 * records every caption reported on show. Windows are created with new and WA_DeleteOnClose and
 * watched through QPointer, so dispatching deferred deletes shows whether a window freed itself.
 */
#include "gui/TFExcluirCaracter.h"

#include "gui/ConsoleWindows.h"

#include "app/LoginValues.h"
#include "cleanup/ExcluirCaracter.h"
#include "support/ClientesDoBanco.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testsupport::Shown;

// The expected question exactly as shown, including the period in its title.
const Shown Pergunta{Shown::Kind::Question, app::Icon::Question, "Confirmação.",
                     "Será retirado caracteres inválidos da tabela de cliente. Confirma?"};
const Shown Concluida =
    testsupport::message(app::Icon::Information, "Informação", "Concluída a retirada dos caracteres.");

class TFExcluirCaracterTest : public ::testing::Test {
protected:
    // Built anew for each window; the lambda captures this, so captions land in this fixture's
    // mostradas.
    app::ContextoJanela contexto() {
        return {*c, prompts, login, base::systemClock(),
                [this](const std::string& legenda) { mostradas.push_back(legenda); }};
    }

    // Lets the window's deferred deletion happen.
    static void esvazia() {
        // Frees windows whose close scheduled a deleteLater, then delivers whatever else is still
        // queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    testsupport::TestDatabase banco;
    // Declared after banco, so the connection is opened only once the test database exists.
    std::unique_ptr<db::Connection> c = banco.connect();
    testsupport::ScriptedPrompts prompts;
    app::LoginValues login;
    std::vector<std::string> mostradas;
};

TEST_F(TFExcluirCaracterTest, LaidOutAndReportsItsCaptionWhenShown) {
    gui::TFExcluirCaracter w(contexto());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Retirar caracter inválido"));
    EXPECT_EQ(w.btConfirmar->text(), QStringLiteral("Con&firmar"));
    EXPECT_EQ(w.BtCancelar->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(w.Gauge->value(), 0);
    w.show();
    // The caption goes to the context callback once the window is shown.
    EXPECT_EQ(mostradas, std::vector<std::string>{"Retirar caracter inválido"});
}

TEST_F(TFExcluirCaracterTest, AnsweringNoChangesNothingAndKeepsTheWindow) {
    const auto antes = limpezatest::leClientes(*c);
    // The QPointer turns null if the window deletes itself, so the check after esvazia proves that
    // No kept it alive.
    QPointer<gui::TFExcluirCaracter> w = new gui::TFExcluirCaracter(contexto());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    prompts.answerQuestion(false);
    w->btConfirmar->click();
    esvazia();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(prompts.shown(), std::vector<Shown>{Pergunta});
    EXPECT_EQ(limpezatest::leClientes(*c), antes);
    // The window never closed, so the test frees it itself.
    delete w.data();
}

// A close request while the run goes on (the run processes window messages) is held back: the
// run reaches its end, with the busy cursor and both buttons disabled until then, and the
// window closes after the completion message.
TEST_F(TFExcluirCaracterTest, CloseRequestDuringTheRunDoesNotEndIt) {
    QPointer<gui::TFExcluirCaracter> w = new gui::TFExcluirCaracter(contexto());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();

    bool pedidoFeito = false;
    bool ocupadaDurante = false;
    // A zero-interval timer fires only when an event loop runs; the click does not return until
    // the run ends, so this body runs mid-run. It samples the busy state there and asks for a
    // close.
    QTimer::singleShot(0, w, [&] {
        pedidoFeito = true;
        ocupadaDurante = QApplication::overrideCursor() &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor &&
                         !w->btConfirmar->isEnabled() && !w->BtCancelar->isEnabled();
        // close() returns false because the window refuses the close event while the run is going.
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
    });
    int gaugeNoFim = -1, maximoNoFim = -1;
    // Sampled when the completion message appears: the gauge must be full, with value and maximum
    // both equal to the number of client rows.
    prompts.onShow([&](const Shown& s) {
        if (s == Concluida) {
            gaugeNoFim = w->Gauge->value();
            maximoNoFim = w->Gauge->maximum();
        }
    });
    prompts.answerQuestion(true);
    w->btConfirmar->click();

    EXPECT_TRUE(pedidoFeito);
    EXPECT_TRUE(ocupadaDurante);
    EXPECT_EQ(prompts.shown(), (std::vector<Shown>{Pergunta, Concluida}));
    const auto n = static_cast<int>(limpezatest::leClientes(*c).size());
    EXPECT_EQ(gaugeNoFim, n);
    EXPECT_EQ(maximoNoFim, n);
    // The first field of client 00000001 after the run; the expected value is that row's name with
    // its invalid characters removed.
    EXPECT_EQ(limpezatest::leClientes(*c).at("00000001")[0], "Jose DAvila Filho");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    esvazia();
    // Completion closed the window and, with WA_DeleteOnClose, it is gone once deferred deletes
    // run.
    EXPECT_TRUE(w.isNull()); // closed and freed
}

// A failure closes the window, puts the cursor back and reaches the default error display.
TEST_F(TFExcluirCaracterTest, FailureClosesTheWindowAndShowsTheError) {
    // A database exception and a before-update trigger make any update of client 00000002 fail, so
    // the run stops partway with a database error.
    c->execute("Create Exception E_CLIENTE_BLOQUEADO 'Cliente bloqueado'");
    c->execute("Create Trigger Cliente_Recusa For Cliente Active Before Update Position 5 As Begin "
               "If (New.CodCliente = '00000002') Then Exception E_CLIENTE_BLOQUEADO; End");
    QPointer<gui::TFExcluirCaracter> w = new gui::TFExcluirCaracter(contexto());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    bool fechadaAntesDoErro = false;
    prompts.onShow([&](const Shown& s) {
        // At the moment the error is shown, the window must already be hidden but not yet freed.
        if (s.icon == app::Icon::Error)
            fechadaAntesDoErro = !w.isNull() && !w->isVisible();
    });
    prompts.answerQuestion(true);
    w->btConfirmar->click();

    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[1].icon, app::Icon::Error);
    // rfind with position 0 is a prefix test; the streamed text shows the actual message on
    // failure.
    EXPECT_EQ(prompts.shown()[1].text.rfind("Erro ao gravar cliente. Motivo : ", 0), 0u) << prompts.shown()[1].text;
    // The trigger's exception message is carried into the displayed error.
    EXPECT_NE(prompts.shown()[1].text.find("Cliente bloqueado"), std::string::npos);
    EXPECT_TRUE(fechadaAntesDoErro);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    esvazia();
    EXPECT_TRUE(w.isNull());
}

// The menu command opens it without waiting (not a dialog run modally).
TEST_F(TFExcluirCaracterTest, OpensFromItsCommandWithoutWaiting) {
    // Looks up the factory the console registers for the Retcar command; null means no window is
    // registered for it.
    const auto* fabrica = gui::consoleWindows().janelas.find(app::Comando::Retcar);
    ASSERT_NE(fabrica, nullptr);
    QWidget dono;
    // dono is declared first, so the unique_ptr deletes the window before its owner goes away.
    std::unique_ptr<QWidget> janela((*fabrica)(&dono, contexto()));
    ASSERT_NE(dynamic_cast<gui::TFExcluirCaracter*>(janela.get()), nullptr);
    // Not a QDialog, so the command cannot be running it through a modal exec.
    EXPECT_EQ(qobject_cast<QDialog*>(janela.get()), nullptr);
    janela->show();
    EXPECT_EQ(mostradas, std::vector<std::string>{"Retirar caracter inválido"});
}

} // namespace
