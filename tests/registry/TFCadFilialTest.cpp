// The form of "Filiais para Sincronização" on Qt's offscreen platform, over a real database.
#include "BancoCadastro.h"

#include "app/ContextoJanela.h"
#include "gui/TFCadFilial.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using cadastrotest::BancoCadastro;
using gui::TFCadFilial;
using testsupport::message;
using Textos = std::vector<std::string>;

// The fixture builds each window's context from the scripted prompts, a fresh database and a
// caption recorder. Members are constructed in declaration order, so prompts, banco, login and
// mostradas already exist when contexto is built from them.
class TFCadFilialTest : public ::testing::Test {
protected:
    // Opens the window on the database, as the main window does, and shows it.
    std::unique_ptr<TFCadFilial> abre() {
        auto janela = std::make_unique<TFCadFilial>(contexto);
        janela->show();
        janela->activateWindow();
        // Waiting for activation lets later key presses and focus checks act on a window that
        // really has focus. EXPECT is used rather than ASSERT because gtest allows ASSERT only in
        // functions that return void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        return janela;
    }

    // Each item becomes its text plus " [x]" or " [ ]" from its check state, kept in list order,
    // so one vector comparison checks order, wording and ticks together. For example, a ticked "02
    // - Filial Goiânia" becomes "02 - Filial Goiânia [x]".
    static Textos linhas(const TFCadFilial& janela) {
        Textos out;
        for (int i = 0; i < janela.Lista->count(); ++i)
            out.push_back(janela.Lista->item(i)->text().toStdString() +
                          (janela.Lista->item(i)->checkState() == Qt::Checked ? " [x]" : " [ ]"));
        return out;
    }

    // Leaves a field with Tab and lets the exit check run.
    static void sai(QWidget* campo) {
        // The field must hold focus first so that Tab really leaves it. processEvents then
        // delivers the focus change, so the exit check's effects are in place before the next
        // assertion.
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
    }

    testsupport::ScriptedPrompts prompts;
    BancoCadastro banco;
    app::LoginValues login;
    Textos mostradas;
    // The last argument records every caption the window announces into mostradas, which is how
    // the first test sees its title reported.
    app::ContextoJanela contexto{banco.cn, prompts, login, base::systemClock(),
                                 [this](const std::string& legenda) { mostradas.push_back(legenda); }};
};

// Without the web service flag the window is in branch mode. The entry row sits above the top
// edge, since its bottom maps to a negative y, while the list, check box and buttons lie wholly
// inside a 388-pixel window.
TEST_F(TFCadFilialTest, BranchModeHidesTheEntryRowAndTicksTheRegisteredBranches) {
    auto janela = abre();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Filiais para Sincronização"));
    EXPECT_EQ(mostradas, Textos{"Filiais para Sincronização"});
    EXPECT_TRUE(janela->isModal());
    EXPECT_EQ(janela->height(), 388);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(janela->minimumSize(), janela->maximumSize());
    for (QWidget* entrada : std::initializer_list<QWidget*>{janela->edtFilial, janela->cmbFilial,
                                                            janela->cmbCodMaquina, janela->btnAdicionar}) {
        EXPECT_FALSE(entrada->isVisible()) << entrada->objectName().toStdString();
        EXPECT_LT(entrada->mapTo(janela.get(), QPoint(0, entrada->height())).y(), 0);
    }
    for (QWidget* resto : std::initializer_list<QWidget*>{janela->Lista, janela->chkMarcar, janela->BtOk,
                                                          janela->BtCancelar}) {
        EXPECT_TRUE(resto->isVisible()) << resto->objectName().toStdString();
        const QRect area(resto->mapTo(janela.get(), QPoint(0, 0)), resto->size());
        EXPECT_TRUE(janela->rect().contains(area)) << resto->objectName().toStdString();
    }
    // Branch mode lists branches in descending code order: 03 and 02 come ticked because they are
    // registered, and 01 does not.
    EXPECT_EQ(linhas(*janela), (Textos{"03 - Filial Belo Horizonte (encerrada) [x]",
                                       "02 - Filial Goiânia [x]", "01 - Matriz São Paulo [ ]"}));

    // A tick on the list and "&Ok" store it.
    janela->Lista->item(2)->setCheckState(Qt::Checked);
    // Ticking 01 (item 2) and unticking 03 (item 0) before Ok leaves IGFMAQUINA holding exactly
    // the ticked branches, 01 and 02, with no prompt shown.
    janela->Lista->item(0)->setCheckState(Qt::Unchecked);
    janela->BtOk->click();
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(banco.linhas("SELECT MAQUINA FROM IGFMAQUINA ORDER BY 1"), (Textos{"01", "02"}));
    EXPECT_TRUE(prompts.shown().empty());
}

// With the flag set to "S", the window grows to 445 pixels and shows the entry row. Registered
// targets read as "branch - machine | name", and branch-level rows carry machine "0000".
TEST_F(TFCadFilialTest, MachineModeAddsPairsFromTheEntryRow) {
    banco.defineWebService("S");
    auto janela = abre();
    EXPECT_EQ(janela->height(), 445);
    EXPECT_TRUE(janela->edtFilial->isVisible());
    EXPECT_EQ(janela->edtFilial->maxLength(), 2);
    EXPECT_EQ(janela->cmbFilial->count(), 3);
    EXPECT_EQ(janela->cmbFilial->itemText(1), QStringLiteral("02 - Filial Goiânia"));
    // No machine starts selected. Index 6 gives machine "007" below.
    EXPECT_EQ(janela->cmbCodMaquina->count(), 999);
    EXPECT_EQ(janela->cmbCodMaquina->currentIndex(), -1);
    EXPECT_EQ(linhas(*janela), (Textos{"02 - 0000 | Filial Goiânia [x]",
                                       "03 - 0000 | Filial Belo Horizonte (encerrada) [x]"}));

    // Letters never reach the branch code; a known code selects its branch.
    janela->edtFilial->setFocus();
    // Letters are dropped as they are typed, so "a0x1" leaves "01" within the two-character limit.
    QTest::keyClicks(janela->edtFilial, "a0x1");
    EXPECT_EQ(janela->edtFilial->text(), QStringLiteral("01"));
    sai(janela->edtFilial);
    EXPECT_EQ(janela->cmbFilial->currentText(), QStringLiteral("01 - Matriz São Paulo"));

    // Adicionar with no machine warns; with one it appends an unticked line.
    janela->btnAdicionar->click();
    // A branch is set but no machine is, so Adicionar only warns and adds no line.
    EXPECT_EQ(prompts.shown(),
              std::vector{message(app::Icon::Warning, "Warning",
                                  "Para continuar é necessário informar uma Filial e uma Máquina.")});
    janela->cmbCodMaquina->setCurrentIndex(6);
    // Once a machine is chosen, Adicionar appends the pair unticked and clears the machine combo
    // back to -1 for the next pair.
    janela->btnAdicionar->click();
    EXPECT_EQ(linhas(*janela).back(), "01 - 007 | Matriz São Paulo [ ]");
    EXPECT_EQ(janela->cmbCodMaquina->currentIndex(), -1);

    // The branch combo gives its code to the field when left.
    janela->cmbFilial->setCurrentIndex(0);
    // In this combo, index 0 holds branch 03, and leaving the combo copies that code into the
    // field.
    sai(janela->cmbFilial);
    EXPECT_EQ(janela->edtFilial->text(), QStringLiteral("03"));

    // Checking chkMarcar ticks the new pair. Ok then stores it next to the two branch-level pairs
    // that were already registered.
    janela->chkMarcar->setChecked(true);
    EXPECT_EQ(linhas(*janela).back(), "01 - 007 | Matriz São Paulo [x]");
    janela->BtOk->click();
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_EQ(banco.pares(), (Textos{"01|007", "02|0000", "03|0000"}));
}

// The unknown code "88" is warned about. The field is emptied, the combo loses its earlier index
// 1, and focus goes back to the field.
TEST_F(TFCadFilialTest, AnUnknownBranchCodeIsWarnedEmptiedAndFocusedAgain) {
    banco.defineWebService("S");
    auto janela = abre();
    janela->cmbFilial->setCurrentIndex(1);
    janela->edtFilial->setFocus();
    QTest::keyClicks(janela->edtFilial, "88");
    sai(janela->edtFilial);
    EXPECT_EQ(prompts.shown(), std::vector{message(app::Icon::Warning, "Warning", "Filial não cadastrada.")});
    EXPECT_EQ(janela->edtFilial->text(), QString());
    EXPECT_EQ(janela->cmbFilial->currentIndex(), -1);
    EXPECT_EQ(janela->focusWidget(), janela->edtFilial);
}

TEST_F(TFCadFilialTest, EscapeAndCancelarCloseWithoutStoring) {
    // Each way of closing runs on a fresh window over the same database. chkMarcar is checked
    // first, and IGFMAQUINA still ends with only 02 and 03, so a rejected close stores nothing.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "&Cancelar");
        auto janela = abre();
        janela->chkMarcar->setChecked(true);
        if (escape)
            QTest::keyClick(janela->Lista, Qt::Key_Escape);
        else
            janela->BtCancelar->click();
        EXPECT_EQ(janela->result(), QDialog::Rejected);
        EXPECT_FALSE(janela->isVisible());
        EXPECT_EQ(banco.linhas("SELECT MAQUINA FROM IGFMAQUINA ORDER BY 1"), (Textos{"02", "03"}));
    }
}

// Dropping ULTIMOID after the window opens makes the store on Ok fail. The error prompt starts
// with the store message, the window stays open, and the tick on 01 is kept.
TEST_F(TFCadFilialTest, AFailingStoreIsShownAndTheWindowStaysOpen) {
    auto janela = abre();
    janela->Lista->item(2)->setCheckState(Qt::Checked);
    banco.cn.execute("ALTER TABLE IGFMAQUINA DROP ULTIMOID");
    janela->BtOk->click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].icon, app::Icon::Error);
    EXPECT_EQ(prompts.shown()[0].text.rfind("Erro ao gravar parametros. Motivo : ", 0), 0u);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(linhas(*janela)[2], "01 - Matriz São Paulo [x]");
}

TEST(TFCadFilial, AnOpeningFailureIsShownAndTheWindowOpensWithItsList) {
    testsupport::ScriptedPrompts prompts;
    BancoCadastro banco(BancoCadastro::Tipo::DemoSemAtualizacao); // INTEGMAQUINA without IDSINC
    app::LoginValues login;
    // An empty callback means no captions are recorded. This test uses its own prompts and context
    // because it needs a different database type.
    const app::ContextoJanela contexto{banco.cn, prompts, login, base::systemClock(), {}};
    // The structure update fails inside the constructor, so the error prompt is already there
    // before show.
    TFCadFilial janela(contexto);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].icon, app::Icon::Error);
    EXPECT_EQ(prompts.shown()[0].text.rfind("fbAtualizaEstruturaIndex TAB: INTEGMAQUINA", 0), 0u);
    janela.show();
    // After the failure the window still opens in branch mode, at its height and with all three
    // branches listed.
    EXPECT_EQ(janela.height(), 388);
    EXPECT_EQ(janela.Lista->count(), 3);
}

} // namespace
