/*
 * Exercises the server configuration dialog against a test database. The fixture writes
 * caminho.ini beside the executable pointing at that database and opens a connection to it. It
 * bundles the connection, scripted prompts, login values, a fake clock and a caption collector
 * into the ContextoJanela that each window is built from. The tests check the window as it opens,
 * a table mark carrying its pair, Ok creating a trigger, Escape saving nothing, the Enter-only
 * field check, the support note read from suporte.ini, and the menu factory's window outliving its
 * context. The last test drives AvancaProgresso, which opens, advances and closes a progress
 * window.
 */
#include "gui/TFConfigServer.h"

#include "app/LoginValues.h"
#include "base/CaminhoIni.h"
#include "gui/ConsoleWindows.h"
#include "gui/TFrmProgressoControleAcesso.h"
#include "support/BesideExecutable.h"
#include "support/RelogioFalso.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using gui::TFConfigServer;

class TFConfigServerTest : public ::testing::Test {
protected:
    // Runs after every member is built, so banco.path() is available, and before any test builds a
    // window.
    TFConfigServerTest() {
        base::gravarCaminhoIni(pasta / "caminho.ini", {banco.path().string(), "SYSDBA", "masterkey"});
    }

    // COALESCE turns a NULL count into -1, so an unset value still compares equal before and
    // after.
    int nroRegSinc() {
        return static_cast<int>(db::asInt(cn.scalar("SELECT COALESCE(NROREGSINC, -1) FROM PARAWEB")));
    }

    testsupport::BesideExecutable pasta;
    testsupport::TestDatabase banco;
    // cn is a reference into the connection that conexao owns, so conexao must be declared first.
    std::unique_ptr<db::Connection> conexao = banco.connect();
    db::Connection& cn = *conexao;
    testsupport::ScriptedPrompts prompts;
    app::LoginValues login;
    testsupport::RelogioFalso relogio{testsupport::horaLocal(2026, 3, 5, 14, 7, 9)};
    std::vector<std::string> legendas;
    // Captions that a window reports reach legendas through this lambda, which captures the
    // fixture.
    app::ContextoJanela contexto{cn, prompts, login, relogio,
                                 [this](const std::string& l) { legendas.push_back(l); }};
};

TEST_F(TFConfigServerTest, OpensOnTheDemoDatabaseWithItsListsFilledAndReportsItsCaption) {
    TFConfigServer janela(contexto);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Configuração"));
    EXPECT_EQ(janela.size(), QSize(557, 563));
    EXPECT_EQ(janela.PageControl1->count(), 3);
    EXPECT_EQ(janela.PageControl1->currentIndex(), 0);
    // Both list counts depend on the test database's contents. ListTables leaves out MVINTEGGERAL
    // but lists the other tables, such as CLIENTE.
    EXPECT_EQ(janela.ListFunc->count(), 18);
    EXPECT_GT(janela.ListTables->count(), 100);
    EXPECT_EQ(janela.ListTables->findItems(QStringLiteral("MVINTEGGERAL"), Qt::MatchExactly).size(), 0);
    EXPECT_EQ(janela.ListTables->findItems(QStringLiteral("CLIENTE"), Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(janela.Log->isChecked());
    EXPECT_FALSE(janela.Log->isEnabled());
    EXPECT_EQ(janela.edtItens->maxLength(), 3);
    EXPECT_EQ(janela.edtPortaEmail->maxLength(), 5);
    EXPECT_EQ(legendas, std::vector<std::string>{"Configuração"});

    EXPECT_FALSE(janela.edtSenhaEmail->isEnabled()); // no user stored: not authenticated
    // Checking chkAutenticado enables the password field, which then masks each typed character.
    janela.chkAutenticado->click();
    ASSERT_TRUE(janela.edtSenhaEmail->isEnabled());
    QTest::keyClicks(janela.edtSenhaEmail, "abc");
    EXPECT_EQ(janela.edtSenhaEmail->displayText(), QStringLiteral("***"));
    janela.edtItens->clear();
    // edtItens keeps digits only, so "1a;2" ends up as "12".
    QTest::keyClicks(janela.edtItens, "1a;2");
    EXPECT_EQ(janela.edtItens->text(), QStringLiteral("12"));
}

TEST_F(TFConfigServerTest, ClickingATableMarkCarriesItsPairAndOkInstallsTheTriggers) {
    TFConfigServer janela(contexto);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    auto* docurec = janela.ListTables->findItems(QStringLiteral("DOCUREC"), Qt::MatchExactly).at(0);
    auto* movirec = janela.ListTables->findItems(QStringLiteral("MOVIREC"), Qt::MatchExactly).at(0);
    // Checking DOCUREC alone also checks MOVIREC. After Ok, the trigger MOVIREC_INC exists exactly
    // once in RDB$TRIGGERS, and no box was shown.
    docurec->setCheckState(Qt::Checked);
    EXPECT_EQ(movirec->checkState(), Qt::Checked);

    janela.BtOk->click();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(
        db::asInt(cn.scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'MOVIREC_INC'")), 1);
}

TEST_F(TFConfigServerTest, EscClosesWithoutSaving) {
    TFConfigServer janela(contexto);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // The stored count is read before editing, so an equal value afterwards proves that Escape
    // wrote nothing.
    const int antes = nroRegSinc();
    janela.edtItens->setFocus();
    janela.edtItens->clear();
    QTest::keyClicks(janela.edtItens, "77");
    QTest::keyClick(janela.edtItens, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_EQ(nroRegSinc(), antes);
}

TEST_F(TFConfigServerTest, LeavingAFieldWithEnterChecksItAndWithTabDoesNot) {
    TFConfigServer janela(contexto);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // The recipient is filled and the email tab made current, so the blank SMTP field is the only
    // thing left to complain about. Leaving it with Tab shows nothing; leaving it with Return
    // shows exactly one message.
    janela.PageControl1->setCurrentWidget(janela.TabEmail);
    janela.edtDestinatario->setText(QStringLiteral("ti@cliente.com"));
    janela.edtSMTP->clear();
    janela.edtSMTP->setFocus();
    QTest::keyClick(janela.edtSMTP, Qt::Key_Tab);
    EXPECT_TRUE(prompts.shown().empty());
    janela.edtSMTP->setFocus();
    QTest::keyClick(janela.edtSMTP, Qt::Key_Return);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Endereço do SMTP não pode ficar em branco.");
}

// The support team's domain is no part of the program: the note names the domain of suporte.ini,
// or none without the file.
TEST_F(TFConfigServerTest, TheSupportDomainNoteComesFromSuporteIni) {
    {
        // Without suporte.ini beside the executable, the note names no domain. A window built
        // after writing the file names the domain of its entries instead.
        TFConfigServer janela(contexto);
        EXPECT_EQ(janela.lblAvisoEmailSuporte->text(),
                  QStringLiteral("Somente e-mails do domínio da equipe de suporte são suportados."));
    }
    pasta.escreve("suporte.ini", "[SUPORTE]\r\nHost=smtp.exemplo.com.br\r\nUsuario=erros@exemplo.com.br\r\n");
    TFConfigServer janela(contexto);
    EXPECT_EQ(janela.lblAvisoEmailSuporte->text(),
              QStringLiteral("Somente e-mails do domínio @exemplo.com.br são suportados."));
}

// The menu hands the factory a context it builds for the call; the window lives on after it.
TEST_F(TFConfigServerTest, TheMenuCommandOpensTheWindowWhichOutlivesTheContextItWasGiven) {
    // The factory receives a temporary copy of contexto, so the window must keep what it needs
    // from it. The caption still reaches legendas through the copied callback after the temporary
    // is gone.
    const auto janelas = gui::consoleWindows();
    const auto* fabrica = janelas.janelas.find(app::Comando::Config);
    ASSERT_NE(fabrica, nullptr);
    std::unique_ptr<QWidget> janela((*fabrica)(nullptr, app::ContextoJanela(contexto)));
    EXPECT_NE(dynamic_cast<TFConfigServer*>(janela.get()), nullptr);

    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    EXPECT_EQ(legendas, std::vector<std::string>{"Configuração"});
}

// The first call opens the window with maximum 3 and value 1. Each later call with false adds one,
// stopping at the maximum: 2, 3, then still 3. A call with true closes the window, and janela()
// then returns nullptr.
TEST(TFrmProgressoControleAcesso, OpensAdvancesUpToItsMaximumAndCloses) {
    gui::AvancaProgresso avanca(nullptr);
    avanca(3, false);
    ASSERT_NE(avanca.janela(), nullptr);
    EXPECT_TRUE(avanca.janela()->isVisible());
    EXPECT_EQ(avanca.janela()->windowTitle(), QStringLiteral("Quorvan LoginServer"));
    EXPECT_EQ(avanca.janela()->LbMensagem->text(), QStringLiteral("Atualizando Base de Dados"));
    EXPECT_EQ(avanca.janela()->size(), QSize(327, 176));
    EXPECT_EQ(avanca.janela()->Progresso->maximum(), 3);
    EXPECT_EQ(avanca.janela()->Progresso->value(), 1);
    avanca(0, false);
    EXPECT_EQ(avanca.janela()->Progresso->value(), 2);
    avanca(0, false);
    avanca(0, false);
    EXPECT_EQ(avanca.janela()->Progresso->value(), 3); // never beyond the maximum
    avanca(0, true);
    EXPECT_EQ(avanca.janela(), nullptr);
}

} // namespace
