#include "gui/KeyPreview.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using gui::KeyPreview;

// A window of three fields (the middle one disabled) and a button, with key preview.
class KeyPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&janela);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c),
                           static_cast<QWidget*>(botao)})
            layout->addWidget(w);
        b->setEnabled(false);
        // Records the key held while a field loses the focus, as an exit check reads it.
        saida.preview = preview;
        a->installEventFilter(&saida);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        a->setFocus();
    }

    struct Saida : QObject {
        KeyPreview* preview = nullptr;
        std::vector<int> teclas;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::FocusOut)
                teclas.push_back(preview->lastKey());
            return false;
        }
    };

    Saida saida;
    QWidget janela;
    QLineEdit* a = new QLineEdit;
    QLineEdit* b = new QLineEdit;
    QLineEdit* c = new QLineEdit;
    QPushButton* botao = new QPushButton(QStringLiteral("Ok"));
    KeyPreview* preview = new KeyPreview(&janela);
};

TEST_F(KeyPreviewTest, EnterMovesToTheNextControlThatTakesFocus) {
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(janela.focusWidget(), c);
    QTest::keyClick(c, Qt::Key_Enter);
    EXPECT_EQ(janela.focusWidget(), botao);
    // Enter on a button moves on as well, it does not press it.
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    QTest::keyClick(botao, Qt::Key_Return);
    EXPECT_EQ(cliques, 0);
    EXPECT_EQ(janela.focusWidget(), a);
}

TEST_F(KeyPreviewTest, AFieldLeftWithEnterSeesTheKeyAFieldLeftOtherwiseDoesNot) {
    QTest::keyClick(a, Qt::Key_Return); // left with Enter
    a->setFocus();
    c->setFocus(); // left by a click or by code
    a->setFocus();
    QTest::keyPress(a, Qt::Key_Tab); // left with Tab, key still down
    QTest::keyRelease(janela.focusWidget(), Qt::Key_Tab);

    EXPECT_EQ(saida.teclas, (std::vector<int>{Qt::Key_Return, 0, Qt::Key_Tab}));
    EXPECT_EQ(preview->lastKey(), 0); // nothing held any more
}

TEST_F(KeyPreviewTest, EscapeDoesWhatTheWindowSays) {
    int escapes = 0;
    preview->setEscape([&] { ++escapes; });
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
}

TEST_F(KeyPreviewTest, AWindowMayTakeOtherKeysFirst) {
    std::vector<int> vistas;
    preview->setKeyHandler([&](int key, Qt::KeyboardModifiers) {
        vistas.push_back(key);
        return key == Qt::Key_F2;
    });
    QTest::keyClick(a, Qt::Key_F2);
    QTest::keyClick(a, Qt::Key_X);
    EXPECT_EQ(vistas, (std::vector<int>{Qt::Key_F2, Qt::Key_X}));
    EXPECT_EQ(a->text(), QStringLiteral("x")); // an untaken key reaches the control
}

TEST_F(KeyPreviewTest, SwitchedOffOrForAnotherWindowTheKeysPassUntouched) {
    preview->setActive(false);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(janela.focusWidget(), a);
    preview->setActive(true);

    QWidget outra;
    auto* campo = new QLineEdit(&outra);
    auto* proximo = new QLineEdit(&outra);
    outra.show();
    campo->setFocus();
    QTest::keyPress(campo, Qt::Key_Return);
    EXPECT_EQ(preview->lastKey(), 0);
    EXPECT_EQ(outra.focusWidget(), campo);
    EXPECT_EQ(janela.focusWidget(), a);
    (void)proximo;
}

} // namespace
