/*
 * Checks how user passwords are stored as text: codificaSenha keeps at most eight characters, pads
 * them with spaces, writes them last first as three-digit decimal codes, and decodificaSenha
 * reverses this, trims spaces and throws base::ConversionError for text that is not twenty-four
 * digits.
 */
#include "login/SenhaUsuario.h"
#include "base/CriptografiaUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace login::teste {
namespace {

TEST(SenhaUsuario, StoresTheFirstEightCharactersLastFirstAsDecimalCodes) {
    // "ABC" padded with five spaces and written last first gives five 032 codes, then 067, 066 and
    // 065, which is 24 digits.
    EXPECT_EQ(codificaSenha("ABC"), "032032032032032067066065");
    EXPECT_EQ(codificaSenha(""), "032032032032032032032032");
    EXPECT_EQ(codificaSenha("MESTRE"), "032032069082084083069077");
    // Passwords are at most eight characters: a ninth is not kept.
    EXPECT_EQ(codificaSenha("ABCDEFGHI"), codificaSenha("ABCDEFGH"));
}

TEST(SenhaUsuario, ReadsBackTheTrimmedPassword) {
    for (const std::string senha : {"", "A", "MESTRE", "TUTOR123", "A B", "ÇÃO1"})
        EXPECT_EQ(decodificaSenha(codificaSenha(senha)), senha) << senha;
    // Leading and trailing spaces look the same as padding, so decoding trims them; an inner
    // space, as in "A B", survives.
    EXPECT_EQ(decodificaSenha(codificaSenha("  X  ")), "X");
    EXPECT_EQ(decodificaSenha("051050049082079084085084"), "TUTOR123");
}

TEST(SenhaUsuario, AStoredTextThatIsNotTwentyFourDigitsFails) {
    // The cases cover empty text, 21 digits, 24 characters with one non-digit, and plain letters.
    for (const std::string armazenada : {"", "032032069082084083069", "03203206908208408306907X", "SENHA"})
        EXPECT_THROW(decodificaSenha(armazenada), base::ConversionError) << armazenada;
}

} // namespace
} // namespace login::teste
