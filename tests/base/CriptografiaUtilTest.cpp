/*
 * Tests the two encodings. Codifica and Decodifica turn Windows-1252 text into digits and
 * upper-case letters, two characters per byte, padded to a width. CodificaDecimal and
 * DecodificaDecimal write three decimal digits per byte, last character first. Texts go in and out
 * as UTF-8. Known codes pin the cipher, random texts and widths check round trips and lengths, and
 * random garbage checks what decoding gives.
 */
#include "base/CriptografiaUtil.h"
#include "base/Win1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>

using namespace base;

namespace {

// Every character a Codifica code may hold.
constexpr std::string_view Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Random Windows-1252 text without NUL, given as UTF-8.
std::string randomText(std::mt19937& random, std::size_t maxLength) {
    // Lengths run from zero to maxLength bytes and bytes from 1 to 255, so there is no NUL. The
    // result is converted from Windows-1252 to UTF-8 and can be longer than maxLength.
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string bytes(length(random), ' ');
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    return win1252ToUtf8(bytes);
}

struct KnownCode {
    std::string text;
    int width;
    std::string code;
};

// gtest prints a parameter through PrintTo in failure messages.
void PrintTo(const KnownCode& c, std::ostream* os) {
    *os << '"' << c.text << "\" width " << c.width;
}

class CodificaKnown : public testing::TestWithParam<KnownCode> {};

// Worked out by hand from the cipher: "A" with the state at 0 gives 0x41 → "1", "4"; the state
// then becomes (('R' + 65) * 17) mod 17185 = 2499 = 0x09C3, so "B" is 0x42 ^ 0xC3 = 0x81 at offset
// 9 → "A", "H"; then (('U' + (2499 ^ 66)) * 17) mod 17185 = 0x20F4 and "C" is 0x43 ^ 0xF4 = 0xB7
// at offset 32 mod 19 = 13 → "K", "O".
TEST_P(CodificaKnown, MatchesTheCipher) {
    const KnownCode& known = GetParam();
    EXPECT_EQ(Codifica(known.text, known.width), known.code);
    EXPECT_EQ(Decodifica(known.code), known.text);
}

// Width 0 gives the same code as width 3, because a width at or below the text's length adds no
// padding.
INSTANTIATE_TEST_SUITE_P(Cipher, CodificaKnown,
                         testing::Values(KnownCode{"A", 1, "14"}, KnownCode{"AB", 2, "14AH"},
                                         KnownCode{"ABC", 3, "14AHKO"}, KnownCode{"ABC", 0, "14AHKO"}));

// The cipher's state starts the same for every text, so any text beginning with "A" begins with
// "14", however it goes on.
TEST(Codifica, FirstPairDependsOnlyOnFirstCharacter) {
    for (const char* text : {"A", "Administrador", "ABC", "A\xC3\xA7\xC3\xA3o"})
        EXPECT_EQ(Codifica(text, 32).substr(0, 2), "14") << text;
}

struct Shape {
    std::string text;
    int width;
    std::size_t codeLength;
};

void PrintTo(const Shape& c, std::ostream* os) {
    *os << '"' << c.text << "\" width " << c.width;
}

class CodificaShape : public testing::TestWithParam<Shape> {};

TEST_P(CodificaShape, PadsToWidthAndDecodesBack) {
    const Shape& shape = GetParam();
    const std::string code = Codifica(shape.text, shape.width);
    EXPECT_EQ(code.size(), shape.codeLength);
    EXPECT_TRUE(std::ranges::all_of(code, [](char c) { return Alphabet.find(c) != std::string_view::npos; }))
        << code;
    EXPECT_EQ(Decodifica(code), shape.text);
}

// The code is twice as long as the larger of byte length and width. Forty bytes at width 32 give
// 80, and "ÇÃÉ€" is four bytes, so width 2 still gives 8. Zero or negative widths add nothing.
INSTANTIATE_TEST_SUITE_P(Widths, CodificaShape,
                         testing::Values(Shape{"", 32, 64}, Shape{"SYSDBA", 32, 64},
                                         Shape{std::string(40, 'x'), 32, 80},
                                         Shape{"1234567890123456789012345678901234567890", 32, 80},
                                         Shape{"senha", 5, 10}, Shape{"abc", 0, 6}, Shape{"abc", -4, 6},
                                         Shape{"", 0, 0},
                                         // one byte per character in Windows-1252, whatever the UTF-8 length
                                         Shape{"São Paulo", 9, 18}, Shape{"ÇÃÉ€", 32, 64},
                                         Shape{"ÇÃÉ€", 2, 8}, Shape{"“aspas” – ™", 0, 22}));

// Only whole pairs are read. A trailing odd character is dropped, so the 9-character code decodes
// like the 8-character one and 7 characters give the first three bytes; a lone "Z" gives empty.
TEST(Decodifica, LoneLastCharacterIsCutAway) {
    const std::string code = Codifica("ABCD", 4);
    ASSERT_EQ(code.size(), 8u);
    EXPECT_EQ(Decodifica(code + "7"), "ABCD");
    EXPECT_EQ(Decodifica(code.substr(0, 7)), "ABC");
    EXPECT_EQ(Decodifica("Z"), "");
}

// Decoding takes a lower-case letter as "0", so lowering every letter decodes exactly like putting
// "0" in each letter's place. The ASSERT makes sure the code has letters to change.
TEST(Decodifica, LowerCaseLettersCountAsZero) {
    const std::string code = Codifica("usuario", 32);
    ASSERT_TRUE(
        std::ranges::any_of(code, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }));
    std::string lower = code;
    std::string zeroed = code;
    std::ranges::transform(lower, lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    std::ranges::replace_if(
        zeroed, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }, '0');

    EXPECT_NE(Decodifica(lower), "usuario");
    EXPECT_EQ(Decodifica(lower), Decodifica(zeroed));
}

// The fixed seed keeps the 2000 cases repeatable. Widths from -2 to 48 fall below, at and above
// text lengths of up to 40 bytes.
TEST(Codifica, RoundTripsRandomTextsAndWidths) {
    std::mt19937 random(20240729);
    std::uniform_int_distribution<int> width(-2, 48);
    for (int i = 0; i < 2000; ++i) {
        const std::string text = randomText(random, 40);
        const int w = width(random);
        const std::string code = Codifica(text, w);
        const auto bytes = static_cast<int>(utf8ToWin1252(text).size());
        // For example, a 10-byte text takes 20 characters at width -2 and 60 at width 30.
        ASSERT_EQ(code.size(), 2u * static_cast<std::size_t>(std::max(bytes, w)));
        ASSERT_EQ(Decodifica(code), text) << "width " << w;
    }
}

// Input with NUL, lower case and bytes outside the alphabet still decodes without throwing: no
// NUL, text Windows-1252 can hold, and at most one byte per pair.
TEST(Decodifica, AnyCodeGivesValidTextWithoutNul) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 90);
    for (int i = 0; i < 2000; ++i) {
        std::string code(length(random), ' ');
        for (char& c : code)
            c = static_cast<char>(byte(random));
        const std::string text = Decodifica(code);
        ASSERT_TRUE(representableInWin1252(text));
        ASSERT_EQ(text.find('\0'), std::string::npos);
        ASSERT_LE(utf8ToWin1252(text).size(), code.size() / 2);
    }
}

// The unary + turns each lambda into a plain function pointer, so both encoders fit one
// initializer list. The message must quote the offending character.
TEST(Codifica, RefusesTextOutsideWin1252) {
    for (auto encode : {+[](std::string_view t) { return Codifica(t, 32); },
                        +[](std::string_view t) { return CodificaDecimal(t, 8); }}) {
        try {
            (void)encode("日本");
            FAIL() << "accepted a character outside Windows-1252";
        } catch (const EncodingError& error) {
            EXPECT_NE(std::string(error.what()).find("\"日\""), std::string::npos) << error.what();
        }
    }
}

struct DecimalCase {
    std::string text;
    int width;
    std::string code;
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" width " << c.width;
}

class CodificaDecimalCases : public testing::TestWithParam<DecimalCase> {};

TEST_P(CodificaDecimalCases, WritesCodesLastCharacterFirst) {
    EXPECT_EQ(CodificaDecimal(GetParam().text, GetParam().width), GetParam().code);
}

// Each group is the three-digit value of one byte, written from the last of the first width
// characters back to the first, with 032 after the text's end. "ABC" at width 8 gives five blanks,
// then 067, 066, 065; a width of zero or less gives an empty code.
INSTANTIATE_TEST_SUITE_P(
    Widths, CodificaDecimalCases,
    testing::Values(DecimalCase{"ABC", 8, "032032032032032067066065"},
                    DecimalCase{"Senha123456", 8, "051050049097104110101083"}, // only the first 8 count
                    DecimalCase{"€", 8, "032032032032032032032128"},           // the Windows-1252 byte
                    DecimalCase{"ã", 1, "227"},
                    DecimalCase{"ABCDEFGHIJ", 10, "074073072071070069068067066065"},
                    DecimalCase{"AB", 12, "032032032032032032032032032032066065"}, // past the text: blanks
                    DecimalCase{"ABC", 0, ""}, DecimalCase{"ABC", -3, ""}));

struct DecodedCase {
    std::string code;
    int count;
    std::string text;
};

void PrintTo(const DecodedCase& c, std::ostream* os) {
    *os << '"' << c.code << "\" count " << c.count;
}

class DecodificaDecimalCases : public testing::TestWithParam<DecodedCase> {};

TEST_P(DecodificaDecimalCases, ReadsCountGroupsLastFirst) {
    EXPECT_EQ(DecodificaDecimal(GetParam().code, GetParam().count), GetParam().text);
    EXPECT_EQ(TCriptografia::DecodificaDecimal(GetParam().code, GetParam().count), GetParam().text);
}

// count groups of three are read and reversed, and the TCriptografia member gives the same. 300
// keeps its low eight bits, 44, a comma; "-01" is -1, whose low byte is 255. A short last group
// like "06" still reads.
INSTANTIATE_TEST_SUITE_P(
    Counts, DecodificaDecimalCases,
    testing::Values(DecodedCase{"065066067", 3, "CBA"}, DecodedCase{"065066067", 2, "BA"},
                    // the shared connection passes length / 3: a stray tail is never read
                    DecodedCase{"06506606712", 11 / 3, "CBA"}, DecodedCase{"065066067", 0, ""},
                    DecodedCase{"300", 1, ","}, // low eight bits of 300
                    DecodedCase{"128", 1, "€"}, // a Windows-1252 code
                    DecodedCase{"06506", 2,
                                "\x06"
                                "A"}, // a short last group still reads
                    DecodedCase{"-01", 1, "ÿ"}, DecodedCase{"032032032032032067066065", 8, "ABC     "}));

// A group that is not a whole integer, or missing because the code is shorter than count groups,
// throws ConversionError. The last check shows it is caught as std::runtime_error.
TEST(DecodificaDecimal, FailsOnGroupThatIsNotANumber) {
    const std::pair<std::string, int> cases[] = {
        {"06A066", 2}, {"065", 2}, {"0 5", 1}, {"+-1", 1}, {"---", 1}};
    for (const auto& [code, count] : cases) {
        try {
            (void)DecodificaDecimal(code, count);
            ADD_FAILURE() << code << " was accepted";
        } catch (const ConversionError& error) {
            EXPECT_NE(std::string(error.what()).find("não é um número inteiro válido"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_THROW((void)DecodificaDecimal("06A066", 2), std::runtime_error);
}

// The round trip keeps the first w bytes padded with blanks to w. Passing the code's length / 3 as
// count decodes the same as passing w.
TEST(CodificaDecimal, RoundTripsFirstWidthCharactersBlankPadded) {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> width(1, 20);
    for (int i = 0; i < 1000; ++i) {
        const std::string bytes = utf8ToWin1252(randomText(random, 24));
        const int w = width(random);
        std::string expected = bytes.substr(0, static_cast<std::size_t>(w));
        expected.resize(static_cast<std::size_t>(w), ' ');
        const std::string code = CodificaDecimal(win1252ToUtf8(bytes), w);
        ASSERT_EQ(code.size(), 3u * static_cast<std::size_t>(w));
        ASSERT_EQ(DecodificaDecimal(code, w), win1252ToUtf8(expected));
        ASSERT_EQ(DecodificaDecimal(code, static_cast<int>(code.size() / 3)), win1252ToUtf8(expected));
    }
}

// The TCriptografia member decodes what the free Codifica wrote.
TEST(TCriptografia, DecodesWhatCodificaWrote) {
    const TCriptografia cipher;
    EXPECT_EQ(cipher.Decodifica(Codifica("São Paulo", 32)), "São Paulo");
}

} // namespace

namespace {

// Codes from Codifica count as codes at either width, even for the empty text; the clear texts, in
// either letter case, do not.
TEST(EhCodificado, TellsCodesFromTextTypedInClear) {
    for (const char* texto : {"SYSDBA", "masterkey", "", "José D'Ávila", "a=b;c"})
        for (int largura : {0, 32})
            EXPECT_TRUE(base::EhCodificado(base::Codifica(texto, largura))) << texto << " " << largura;
    for (const char* claro : {"SYSDBA", "masterkey", "MASTERKEY", "sysdba", "ABC"})
        EXPECT_FALSE(base::EhCodificado(claro)) << claro;
}

} // namespace
