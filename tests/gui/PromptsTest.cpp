/*
 * Checks the prompt layer that the program routes its message boxes through. It covers
 * TMessageUtil's standard boxes, console mode skipping them, focusing a control after a box, the
 * box shown when a guarded call throws, and the Qt conversions of file filters and line breaks.
 * These tests show that while a ScriptedPrompts object is alive, app::prompts() records each box
 * in shown() and answers questions from its queue in order. With no such object alive, every
 * prompt throws std::logic_error.
 */
#include "gui/ErrorDisplay.h"
#include "gui/QtPrompts.h"
#include "support/ScriptedPrompts.h"
#include "app/TMessageUtil.h"
#include "gui/FocoEm.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using app::Icon;
using app::TMessageUtil;
using testsupport::ScriptedPrompts;
using testsupport::Shown;

// Two answers are queued, true then false. Aviso and Informacao consume none, so Confirma receives
// true and ConfirmaComFoco receives false, as their results show.
TEST(TMessageUtil, ShowsTheStandardBoxesAndFocusesTheControl) {
    ScriptedPrompts prompts;
    int focos = 0;
    const auto controle = [&] { ++focos; };
    prompts.answerQuestion(true);
    prompts.answerQuestion(false);

    EXPECT_TRUE(TMessageUtil::Aviso("Informe o servidor.", controle));
    EXPECT_TRUE(TMessageUtil::Informacao("E-mail enviado."));
    EXPECT_TRUE(TMessageUtil::Confirma("Continuar?"));
    EXPECT_FALSE(TMessageUtil::ConfirmaComFoco("Gravar?", controle));

    EXPECT_EQ(prompts.shown(),
              (std::vector<Shown>{
                  {Shown::Kind::Message, Icon::Warning, "Warning", "Informe o servidor."},
                  {Shown::Kind::Message, Icon::Information, "Information", "E-mail enviado."},
                  {Shown::Kind::Question, Icon::Question, "Confirm", "Continuar?"},
                  {Shown::Kind::Question, Icon::Question, "Confirm", "Gravar?"},
              }));
    // Only Aviso and ConfirmaComFoco were given the control, so it ran twice. ConfirmaComFoco ran
    // it even though the answer was no.
    EXPECT_EQ(focos, 2);
}

// Console mode records nothing, and Confirma answers true with no queued answer, yet Aviso still
// runs the focus callback once. The flag is process-wide, so it is switched back off before the
// test ends to keep later tests showing their boxes.
TEST(TMessageUtil, AsAConsoleProgramShowsNothingAndConfirms) {
    ScriptedPrompts prompts;
    int focos = 0;
    TMessageUtil::setProgramaConsole(true);
    EXPECT_TRUE(TMessageUtil::Aviso("x", [&] { ++focos; }));
    EXPECT_TRUE(TMessageUtil::Confirma("y"));
    TMessageUtil::setProgramaConsole(false);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(focos, 1);
}

// focoEm moves the focus only to an enabled control. For the disabled one, and for nullptr, the
// focus stays where it was: first outro, then ativo.
TEST(TMessageUtil, FocusesOnlyAControlThatCanTakeIt) {
    ScriptedPrompts prompts;
    QWidget janela;
    auto* ativo = new QLineEdit(&janela);
    auto* inativo = new QLineEdit(&janela);
    auto* outro = new QLineEdit(&janela);
    inativo->setEnabled(false);
    janela.show();
    outro->setFocus();

    TMessageUtil::Aviso("a", gui::focoEm(inativo));
    EXPECT_EQ(janela.focusWidget(), outro);
    TMessageUtil::Aviso("b", gui::focoEm(ativo));
    EXPECT_EQ(janela.focusWidget(), ativo);
    TMessageUtil::Aviso("c", gui::focoEm(nullptr));
    EXPECT_EQ(janela.focusWidget(), ativo);
}

// No ScriptedPrompts is alive here, so both the direct call and TMessageUtil throw instead of
// showing anything.
TEST(Prompts, WithoutAServiceNothingIsShownAndTheCallFails) {
    EXPECT_THROW(app::prompts().message(Icon::Information, "Informação", "x"), std::logic_error);
    EXPECT_THROW(TMessageUtil::Confirma("y"), std::logic_error);
}

// With a service but no queued answer, question and openFile throw instead of blocking for input,
// so a test that forgets to script an answer fails at once.
TEST(Prompts, AnUnscriptedQuestionFailsInsteadOfWaiting) {
    ScriptedPrompts prompts;
    EXPECT_THROW(app::prompts().question(Icon::Question, "Confirmação", "?"), std::logic_error);
    EXPECT_THROW(app::prompts().openFile("", "*.*|*.*"), std::logic_error);
}

// runGuarded returns true when the call returns and false when it throws. The exception's text
// becomes the text of an Error box titled Erro.
TEST(ErrorDisplay, AnEscapingErrorIsShownWithItsText) {
    ScriptedPrompts prompts;
    EXPECT_TRUE(gui::runGuarded([] {}));
    EXPECT_FALSE(gui::runGuarded([] { throw std::runtime_error("Falha ao gravar."); }));
    EXPECT_EQ(prompts.shown(), std::vector{testsupport::message(Icon::Error, "Erro", "Falha ao gravar.")});
}

// Pipe-separated description|pattern pairs become Qt "description (patterns)" entries joined by
// ";;", and ";" inside a pattern list becomes a space. A lone \r and \r\n each become \n, so
// "\rI/O" and "\r\nlinha" each start a new line.
TEST(QtPrompts, FiltersAndLineBreaksBecomeQts) {
    EXPECT_EQ(gui::qtFileFilter("*.*|*.*"), QStringLiteral("*.* (*.*)"));
    EXPECT_EQ(gui::qtFileFilter("Bancos|*.fdb;*.gdb|Todos|*.*"),
              QStringLiteral("Bancos (*.fdb *.gdb);;Todos (*.*)"));
    EXPECT_EQ(gui::displayText("motivo: \rI/O error\r\nlinha\n"),
              QStringLiteral("motivo: \nI/O error\nlinha\n"));
}

} // namespace
