/*
 * Tests the exports browser against a BancoExports test database. Its contexto() builds the
 * window's context, and its mostradas and prompts record captions and boxes. SetUp shows the
 * window, waits for exposure and focuses DataIni. digita types digits into a date mask from its
 * first position, and celula reads a grid cell as text. The tests cover a search filling the item
 * grid and the per-machine grid, clearing by Escape and by Limpar, the Enter-only date check,
 * fetching rows as the item grid scrolls, and the commands that open the browser and the purge
 * window.
 */
#include "gui/TFConsExports.h"

#include "exportlog/BancoExports.h"
#include "gui/ConsoleWindows.h"
#include "gui/DateMaskEdit.h"
#include "gui/ModeloEntregas.h"
#include "gui/ModeloItensExportados.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using exportlog::ConsExports;
using gui::TFConsExports;
using testsupport::Shown;

class TFConsExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        janela.DataIni->setFocus();
    }

    void digita(gui::DateMaskEdit* campo, const char* digitos) {
        campo->setFocus();
        // Moving the cursor to 0 makes the typed digits fill the mask from the day onward,
        // whatever the field held before.
        campo->setCursorPosition(0);
        QTest::keyClicks(campo, digitos);
    }

    QString celula(QTableView* grade, int linha, int coluna) {
        return grade->model()->index(linha, coluna).data().toString();
    }

    exportlogtest::BancoExports banco;
    // Declared after banco, so the database and its context exist before the window and outlive
    // it.
    TFConsExports janela{banco.contexto()};
};

// Items 7 and 9 fall inside the searched range. Item 7's key pieces are each followed by "#", so
// "10" and "A" become "10#A#". Its two deliveries show machine 01 in row 0, although 02 was
// inserted first.
TEST_F(TFConsExportsTest, ASearchFillsBothGridsAndReportsTheCaptionWhenShown) {
    EXPECT_EQ(banco.mostradas, std::vector<std::string>{"Consulta Itens Exportados"});
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Consulta Itens Exportados"));
    banco.item(7, "CLIENTE", {"10", "A"}, "A");
    banco.entrega(7, "02", "S", "06.03.2024 10:00");
    banco.entrega(7, "01", "N", "06.03.2024 11:00");
    banco.item(9, "PRODUTO", {"55"});
    banco.entrega(9, "01", "S", "07.03.2024 10:00");

    digita(janela.DataIni, "05032024");
    digita(janela.DataFim, "07032024");
    janela.BtnLocalizar->click();

    EXPECT_TRUE(banco.prompts.shown().empty());
    QTableView* itens = janela.GridCons;
    ASSERT_EQ(itens->model()->rowCount(), 2);
    EXPECT_EQ(itens->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("AÇÃO"));
    EXPECT_EQ(celula(itens, 0, 0), QStringLiteral("7"));
    EXPECT_EQ(celula(itens, 0, 1), QStringLiteral("A"));
    EXPECT_EQ(celula(itens, 0, 2), QStringLiteral("CLIENTE"));
    EXPECT_EQ(celula(itens, 0, 3), QStringLiteral("10#A#"));
    EXPECT_EQ(celula(itens, 1, 3), QStringLiteral("55#"));
    EXPECT_EQ(itens->currentIndex().row(), 0);
    // The search leaves the item grid focused with row 0 current, which is why the machine grid
    // already shows item 7.
    EXPECT_TRUE(itens->hasFocus());
    // The first item's deliveries, by machine.
    QTableView* maquinas = janela.GridMaquinas;
    ASSERT_EQ(maquinas->model()->rowCount(), 2);
    EXPECT_EQ(maquinas->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Filial"));
    EXPECT_EQ(celula(maquinas, 0, 0), QStringLiteral("01"));
    EXPECT_EQ(celula(maquinas, 0, 1), QStringLiteral("N"));

    // A click on the second item shows its deliveries.
    itens->scrollTo(itens->model()->index(1, 0));
    const QRect celulaDois = itens->visualRect(itens->model()->index(1, 0));
    QTest::mouseClick(itens->viewport(), Qt::LeftButton, {}, celulaDois.center());
    ASSERT_EQ(maquinas->model()->rowCount(), 1);
    EXPECT_EQ(celula(maquinas, 0, 0), QStringLiteral("01"));
    EXPECT_EQ(celula(maquinas, 0, 1), QStringLiteral("S"));

    // "Exportados": the label says so.
    janela.RGCons->findChildren<QRadioButton*>()[2]->setChecked(true);
    janela.BtnLocalizar->click();
    EXPECT_EQ(janela.LbCons->text(), QStringLiteral("Sincronizados"));
}

// The first Escape, pressed on the grid, blanks both date masks, empties both grids and reselects
// the first option, but keeps the window open. The next Escape, pressed on DataIni, rejects the
// dialog.
TEST_F(TFConsExportsTest, EscapeEmptiesTheWindowThenClosesIt) {
    banco.item(1, "CLIENTE");
    banco.entrega(1, "01", "S", "06.03.2024 10:00");
    digita(janela.DataIni, "06032024");
    digita(janela.DataFim, "06032024");
    janela.RGCons->findChildren<QRadioButton*>()[2]->setChecked(true);
    janela.BtnLocalizar->click();
    ASSERT_EQ(janela.GridCons->model()->rowCount(), 1);

    QTest::keyClick(janela.GridCons, Qt::Key_Escape);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.DataIni->texto(), "  /  /    ");
    EXPECT_EQ(janela.DataFim->texto(), "  /  /    ");
    EXPECT_EQ(janela.GridCons->model()->rowCount(), 0);
    EXPECT_EQ(janela.GridMaquinas->model()->rowCount(), 0);
    EXPECT_TRUE(janela.RGCons->findChildren<QRadioButton*>()[0]->isChecked());

    QTest::keyClick(janela.DataIni, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
}

TEST_F(TFConsExportsTest, LimparEmptiesTheWindowAndKeepsItOpen) {
    banco.item(1, "CLIENTE");
    banco.entrega(1, "01", "S", "06.03.2024 10:00");
    janela.BtnLocalizar->click(); // empty dates: every item
    // The empty dates are replaced with these fixed bounds before searching, so the one item is
    // found.
    EXPECT_EQ(janela.DataIni->texto(), "01/01/1950");
    EXPECT_EQ(janela.DataFim->texto(), "01/01/2999");
    ASSERT_EQ(janela.GridCons->model()->rowCount(), 1);

    janela.BtnLimpar->click();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.DataIni->texto(), "  /  /    ");
    EXPECT_EQ(janela.GridCons->model()->rowCount(), 0);
    EXPECT_EQ(janela.GridMaquinas->model()->rowCount(), 0);
}

// Tab leaves the partial "5" exactly as typed, while Return completes it with the current month
// and year. An impossible date shows a warning, blanks the field and keeps the focus there. Events
// are processed after each key so that any deferred handling has finished before the field is
// read.
TEST_F(TFConsExportsTest, ADateIsCheckedOnLeavingItWithEnterOnly) {
    digita(janela.DataIni, "5");
    QTest::keyClick(janela.DataIni, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.DataIni->texto(), "5 /  /    ");

    janela.DataIni->setFocus();
    QTest::keyClick(janela.DataIni, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.DataIni->texto(), "05/03/2024"); // "today" is 15/03/2024
    EXPECT_TRUE(banco.prompts.shown().empty());

    digita(janela.DataIni, "31022024");
    QTest::keyClick(janela.DataIni, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.prompts.shown(), std::vector<Shown>{testsupport::message(app::Icon::Warning, "Alerta",
                                                                             "Data inicial inválida.")});
    EXPECT_EQ(janela.DataIni->texto(), "  /  /    ");
    EXPECT_TRUE(janela.DataIni->hasFocus());
}

TEST_F(TFConsExportsTest, TheGridReadsItemsOnlyAsFarAsItIsScrolled) {
    // Inserts 2000 items, each with one delivery, in a single execute block. Their order numbers
    // run from 1 upward.
    banco.executa("SET TERM ^; EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
                  "INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (:I, 'I', 'CLIENTE', :I); "
                  "INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (:I, '01', 'S', "
                  "'06.03.2024'); I = I + 1; END END^ SET TERM ;^");
    janela.BtnLocalizar->click();
    QCoreApplication::processEvents();
    auto resultado = janela.logica().itens();
    ASSERT_NE(resultado, nullptr);
    // After the search, the model holds only the rows the result has loaded so far. That is fewer
    // than 2000, and the result is not complete.
    const int primeiros = janela.GridCons->model()->rowCount();
    EXPECT_EQ(static_cast<std::size_t>(primeiros), resultado->carregados());
    EXPECT_LT(primeiros, 2000);
    EXPECT_FALSE(resultado->completo());

    // Scrolled to the end of what it has, the grid asks for the next rows, and only those.
    QScrollBar* barra = janela.GridCons->verticalScrollBar();
    barra->setValue(barra->maximum());
    QCoreApplication::processEvents();
    const int depois = janela.GridCons->model()->rowCount();
    EXPECT_GT(depois, primeiros);
    EXPECT_LT(depois, 2000);
    EXPECT_EQ(static_cast<std::size_t>(depois), resultado->carregados());
    // Because order numbers start at 1, the last loaded row's number equals the row count. This
    // shows the new rows continue straight on from the old ones.
    EXPECT_EQ(celula(janela.GridCons, depois - 1, 0), QString::number(depois));

    // The bound of 100 scrolls keeps a grid that never finishes loading from hanging the test.
    // Reaching 2000 rows makes completo() true.
    for (int i = 0; i < 100 && janela.GridCons->model()->rowCount() < 2000; ++i) {
        barra->setValue(barra->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(janela.GridCons->model()->rowCount(), 2000);
    EXPECT_TRUE(resultado->completo());
}

TEST(ConsoleWindows, TheBrowserAndThePurgeOpenFromTheirCommands) {
    const gui::ConsoleWindows windows = gui::consoleWindows();
    exportlogtest::BancoExports banco;
    QWidget dono;
    dono.show();
    // For each command, the factory builds a window owned by dono from a fresh context. Showing it
    // reports its caption, which also becomes the window title.
    for (auto [comando, legenda] : {std::pair{app::Comando::Consulta, "Consulta Itens Exportados"},
                                    std::pair{app::Comando::Excluir, "Exclusão de Itens"}}) {
        const auto* fabrica = windows.janelas.find(comando);
        ASSERT_NE(fabrica, nullptr);
        std::unique_ptr<QWidget> janela((*fabrica)(&dono, banco.contexto()));
        ASSERT_NE(janela, nullptr);
        janela->show();
        EXPECT_EQ(banco.mostradas.back(), legenda);
        EXPECT_EQ(janela->windowTitle().toStdString(), legenda);
    }
    // Builds one more browser only to check that the factory returns a QDialog.
    EXPECT_NE(
        qobject_cast<QDialog*>(
            gui::consoleWindows().janelas.find(app::Comando::Consulta)->operator()(&dono, banco.contexto())),
        nullptr); // modal
}

} // namespace
