/*
 * Drives the dialog that edits caminho.ini. The fixture points the ConfCaminhoIni logic at a file
 * in a fresh temporary directory, gives it scripted prompts, and builds the window on that logic.
 * SetUp shows the window and waits until it is exposed before focusing Caminho, so key clicks and
 * focus checks act on a live window. The tests cover the controls, Ok writing the file only when
 * the logic accepts the fields, Sair and Escape writing nothing, Enter moving the focus instead of
 * pressing a button, and the file picker filling the location.
 */
#include "gui/TFConfCaminhoIni.h"
#include "base/CaminhoIni.h"
#include "gui/KeyPreview.h"
#include "support/ScriptedPrompts.h"
#include "app/WindowShownReport.h"
#include "support/TempDir.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using app::ConfCaminhoIni;
using gui::TFConfCaminhoIni;

class TFConfCaminhoIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        janela.Caminho->setFocus();
    }

    // Members are built in declaration order. dir therefore exists before arquivo is derived from
    // it, and prompts and logica exist before the window that uses them; the window is destroyed
    // first.
    testsupport::TempDir dir;
    std::filesystem::path arquivo = dir / "caminho.ini";
    testsupport::ScriptedPrompts prompts;
    ConfCaminhoIni logica{prompts, arquivo};
    TFConfCaminhoIni janela{logica};
};

TEST_F(TFConfCaminhoIniTest, HasItsControls) {
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Configuração"));
    EXPECT_EQ(janela.BitBtn1->text(), QStringLiteral("..."));
    EXPECT_EQ(janela.BtOk->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(janela.BtCancelar->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(janela.Usuario->maxLength(), 20);
    EXPECT_EQ(janela.Senha->maxLength(), 20);
    EXPECT_EQ(janela.Senha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(janela.Caminho->maxLength(), QLineEdit().maxLength()); // no limit of its own
    EXPECT_EQ(janela.minimumSize(), janela.maximumSize());           // fixed size
}

TEST_F(TFConfCaminhoIniTest, ThePasswordShowsAnAsteriskForEachCharacter) {
    QTest::keyClicks(janela.Senha, "s3nh@");
    EXPECT_EQ(janela.Senha->text(), QStringLiteral("s3nh@"));
    EXPECT_EQ(janela.Senha->displayText(), QStringLiteral("*****"));
}

// Senha is left empty, so the file reads back with an empty third field. That no box was shown
// means the fields were accepted.
TEST_F(TFConfCaminhoIniTest, OkWithTypedFieldsWritesTheFileAndCloses) {
    QTest::keyClicks(janela.Caminho, "/dados/ERP.FDB");
    QTest::keyClicks(janela.Usuario, "SYSDBA");
    janela.BtOk->click();

    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(base::lerCaminhoIni(arquivo), (base::CaminhoIni{"/dados/ERP.FDB", "SYSDBA", ""}));
}

// Usuario is empty. The refusal shows one Information box and moves the focus from Senha to
// Usuario, and the file is never created.
TEST_F(TFConfCaminhoIniTest, ARefusedOkKeepsTheWindowOpenWithTheFocusOnTheField) {
    QTest::keyClicks(janela.Caminho, "/dados/ERP.FDB");
    janela.Senha->setFocus();
    janela.BtOk->click();

    EXPECT_EQ(prompts.shown(), std::vector{testsupport::message(app::Icon::Information, "Informação",
                                                                "Informe o nome do usuário.")});
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.focusWidget(), janela.Usuario);
    EXPECT_FALSE(std::filesystem::exists(arquivo));
}

// Both passes reuse the same window, which is shown again at the start of each. The fields are
// filled so that leaving would have had something to write.
TEST_F(TFConfCaminhoIniTest, SairAndEscapeLeaveWithoutWriting) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "&Sair");
        janela.show();
        janela.Usuario->setText(QStringLiteral("SYSDBA"));
        janela.Caminho->setText(QStringLiteral("/dados/ERP.FDB"));
        if (escape)
            QTest::keyClick(janela.Usuario, Qt::Key_Escape);
        else
            janela.BtCancelar->click();
        EXPECT_EQ(janela.result(), QDialog::Rejected);
        EXPECT_FALSE(janela.isVisible());
        EXPECT_FALSE(std::filesystem::exists(arquivo));
    }
}

// Return and Enter both step through the controls in tab order: Caminho to the "..." button,
// Usuario to Senha, Senha to Ok.
TEST_F(TFConfCaminhoIniTest, EnterMovesToTheNextControl) {
    QTest::keyClick(janela.Caminho, Qt::Key_Return);
    EXPECT_EQ(janela.focusWidget(), janela.BitBtn1);
    janela.Usuario->setFocus();
    QTest::keyClick(janela.Usuario, Qt::Key_Enter);
    EXPECT_EQ(janela.focusWidget(), janela.Senha);
    // Enter never presses a button: the window stays open.
    QTest::keyClick(janela.Senha, Qt::Key_Return);
    EXPECT_EQ(janela.focusWidget(), janela.BtOk);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(prompts.shown().empty());
}

// The scripted path is the answer that openFile returns. Once it is written into Caminho, the
// focus skips past the button to Usuario.
TEST_F(TFConfCaminhoIniTest, TheChosenFileGoesIntoTheLocationAndTheFocusMovesOn) {
    prompts.answerOpenFile("/dados/ERP.FDB");
    janela.BitBtn1->setFocus();
    janela.BitBtn1->click();
    EXPECT_EQ(janela.Caminho->text(), QStringLiteral("/dados/ERP.FDB"));
    EXPECT_EQ(janela.focusWidget(), janela.Usuario);
}

// The inner scope destroys the window before the receiver is cleared, and clearing it keeps later
// tests from reporting into this vector. The ini path does not exist, yet the window is built and
// shown, and it reports its caption exactly once.
TEST(TFConfCaminhoIniShow, ReportsItsCaptionWhenShown) {
    testsupport::ScriptedPrompts prompts;
    std::vector<std::string> reports;
    app::setWindowShownReceiver([&](const std::string& caption) { reports.push_back(caption); });
    {
        ConfCaminhoIni logica(prompts, "/nenhum/caminho.ini");
        TFConfCaminhoIni janela(logica);
        janela.show();
    }
    app::setWindowShownReceiver({});
    EXPECT_EQ(reports, std::vector<std::string>{"Configuração"});
}

} // namespace
