/*
 * Checks that gui::DateMaskEdit reads back a fixed dd/mm/yyyy mask, with blanks where digits are
 * missing, and that typing keeps only digits while stepping over the slashes.
 */
#include "gui/DateMaskEdit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DateMaskEdit, ReadsBlanksForMissingDigits) {
    struct Caso {
        std::string posto;
        std::string lido;
    };
    // Empty text reads as the bare mask; short text is padded with blanks.
    const std::vector<Caso> casos{
        {"", "  /  /    "},      {"  /  /    ", "  /  /    "}, {"15/09/2025", "15/09/2025"},
        {"15/09", "15/09/    "}, {"1 /0 /2025", "1 /0 /2025"},
    };
    for (const auto& caso : casos) {
        gui::DateMaskEdit campo;
        campo.setTexto(caso.posto);
        EXPECT_EQ(campo.texto(), caso.lido) << '"' << caso.posto << '"';
    }
}

TEST(DateMaskEdit, TakesOnlyDigitsAndSkipsTheSlashes) {
    gui::DateMaskEdit campo;
    campo.show();
    campo.setFocus();
    campo.setCursorPosition(0);
    QTest::keyClicks(&campo, "ab1509x2025");
    EXPECT_EQ(campo.texto(), "15/09/2025");
}

} // namespace
