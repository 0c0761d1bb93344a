/*
 * Tests the purge window: a date is typed into its masked end field, the confirmation question is
 * answered through scripted prompts, and the test database's order and delivery rows are checked
 * afterwards. The fixture seeds one item and two deliveries, then shows the window. It then puts
 * the caret at the start of the date field so typed digits fill the mask from the day position.
 * The last test hosts the window in an MDI area to see that Cancel removes its frame.
 */
#include "gui/TFEliminDados.h"

#include "exportlog/BancoExports.h"
#include "gui/DateMaskEdit.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using gui::TFEliminDados;
using testsupport::Shown;

class TFEliminDadosTest : public ::testing::Test {
protected:
    void SetUp() override {
        banco.item(1, "CLIENTE");
        banco.entrega(1, "01", "S", "05.03.2024 10:00");
        // The Yes test expects this row gone as well, so the purge does not depend on a matching
        // item row.
        banco.entrega(99, "01", "S", "05.03.2024 10:00"); // orphaned
        janela.show();
        // Key and focus events need an exposed window; the ASSERT stops the test here if it never
        // appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        janela.DataFim->setFocus();
        // With the caret at position 0, typing "10032024" fills the mask as 10/03/2024.
        janela.DataFim->setCursorPosition(0);
    }

    exportlogtest::BancoExports banco;
    // Declared after banco, so the database fixture exists before its context is passed to the
    // window.
    TFEliminDados janela{banco.contexto()};
};

TEST_F(TFEliminDadosTest, NoToTheQuestionChangesNothing) {
    QTest::keyClicks(janela.DataFim, "10032024");
    // Runs while the question is up, so the busy cursor must already be set at that point;
    // afterwards it must be gone again.
    banco.prompts.onShow([](const Shown&) { EXPECT_NE(QApplication::overrideCursor(), nullptr); });
    banco.prompts.answerQuestion(false);
    janela.BtOk->click();

    EXPECT_EQ(banco.prompts.shown(),
              (std::vector<Shown>{{Shown::Kind::Question, app::Icon::Question, "Confirmação",
                                   "Confirma a exclusão dos itens já sincronizados até "
                                   "10/03/2024 ?"}}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Exclusão de Itens"));
    EXPECT_EQ(janela.DataFim->texto(), "10/03/2024");
    EXPECT_EQ(banco.ordens(), std::vector<std::string>{"1"});
    // Answering No leaves both deliveries, including the one without an item.
    EXPECT_EQ(banco.entregas(), (std::vector<std::string>{"1|01", "99|01"}));
}

TEST_F(TFEliminDadosTest, YesPurgesAndTheWindowStaysForAnotherDate) {
    QTest::keyClicks(janela.DataFim, "10032024");
    banco.prompts.answerQuestion(true);
    janela.BtOk->click();

    EXPECT_TRUE(banco.ordens().empty());
    EXPECT_TRUE(banco.entregas().empty());
    EXPECT_EQ(banco.prompts.shown().back(),
              testsupport::message(app::Icon::Information, "Informação", "Concluído."));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Dados Excluídos..."));
    // The field returns to its blank mask, so another date can be typed while the window stays
    // open.
    EXPECT_EQ(janela.DataFim->texto(), "  /  /    ");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(TFEliminDadosTest, EnterOnAnEmptyDateSaysItCannotBeBlankAndEscapeCloses) {
    QTest::keyClick(janela.DataFim, Qt::Key_Return);
    // Pending events are delivered so that anything the Enter handler queued has run before the
    // prompts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.prompts.shown(), std::vector<Shown>{testsupport::message(
                                         app::Icon::Warning, "Alerta", "Data não pode ficar em branco.")});
    EXPECT_TRUE(janela.DataFim->hasFocus());

    QTest::keyClick(janela.DataFim, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
}

TEST(TFEliminDadosMdi, CancelarClosesItsFrameInsideTheMainWindow) {
    exportlogtest::BancoExports banco;
    QMdiArea area;
    area.show();
    auto* janela = new TFEliminDados(banco.contexto());
    QMdiSubWindow* moldura = area.addSubWindow(janela);
    // Closing the frame then deletes it, which the QPointer below detects by turning null.
    moldura->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    // The frame takes its title from the hosted window.
    EXPECT_EQ(moldura->windowTitle(), QStringLiteral("Exclusão de Itens"));
    QPointer<QMdiSubWindow> vigia(moldura);
    janela->BtCancelar->click();
    // deleteLater deletions only happen when DeferredDelete events are dispatched; without this
    // the frame would still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigia.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

} // namespace
