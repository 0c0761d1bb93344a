/*
 * Tests conversion between Windows-1252 bytes and UTF-8. It compares the 0x80–0x9F block with a
 * hand-written table, checks that Latin-1 bytes map to equal code points, round-trips all 256
 * bytes, and expects EncodingError both for characters outside the code page and for malformed
 * UTF-8.
 */
#include "base/Win1252.h"

#include <gtest/gtest.h>

#include <string>

using base::EncodingError;
using base::representableInWin1252;
using base::utf8ToWin1252;
using base::win1252ToUtf8;

namespace {

// Bytes 0x80-0x9F as Windows shows them; the undefined five become C1 controls.
const char* const HighBlock[32] = {
    "€",      "\u0081", "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "\u008D", "Ž", "\u008F",
    "\u0090", "‘",      "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "\u009D", "ž", "Ÿ",
};

TEST(Win1252, HighBlockMatchesWindowsTable) {
    for (int i = 0; i < 32; ++i) {
        // Byte 0x80 + i must convert to HighBlock[i] and back, so the table has to stay in byte
        // order.
        const std::string byte(1, static_cast<char>(0x80 + i));
        SCOPED_TRACE(i + 0x80);
        EXPECT_EQ(win1252ToUtf8(byte), HighBlock[i]);
        EXPECT_EQ(utf8ToWin1252(HighBlock[i]), byte);
    }
}

TEST(Win1252, Latin1PartMapsToSameCodePoints) {
    EXPECT_EQ(win1252ToUtf8("S\xE3o Paulo \xC7\xC3\xC9 \xA0\xFF"), "São Paulo ÇÃÉ \u00A0ÿ");
    EXPECT_EQ(utf8ToWin1252("Ação ¿ÿ"), "A\xE7\xE3o \xBF\xFF");
}

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Because the five undefined bytes decode to C1 controls, every byte value comes back
    // unchanged after the round trip.
    const std::string utf8 = win1252ToUtf8(all);
    EXPECT_TRUE(representableInWin1252(utf8));
    EXPECT_EQ(utf8ToWin1252(utf8), all);
}

TEST(Win1252, KeepsNulAndAsciiUntouched) {
    // The explicit length of 5 keeps the embedded NUL, where a plain char pointer would end the
    // string.
    const std::string text("a\0b\x7F\n", 5);
    EXPECT_EQ(utf8ToWin1252(text), text);
    EXPECT_EQ(win1252ToUtf8(text), text);
}

struct Refused {
    std::string utf8;
    std::string mentioned; // part of the message
};

// Makes gtest print each case by its UTF-8 input in failure output, instead of dumping the
// struct's bytes.
void PrintTo(const Refused& r, std::ostream* os) {
    *os << testing::PrintToString(r.utf8);
}

class Win1252Refuses : public testing::TestWithParam<Refused> {};

TEST_P(Win1252Refuses, WithMessageNamingTheProblem) {
    const Refused& refused = GetParam();
    EXPECT_FALSE(representableInWin1252(refused.utf8));
    try {
        (void)utf8ToWin1252(refused.utf8);
        FAIL() << "accepted " << refused.utf8;
    } catch (const EncodingError& error) {
        // Only a substring of the message is required, so each case pins just the part that names
        // the problem.
        EXPECT_NE(std::string(error.what()).find(refused.mentioned), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Win1252Refuses,
    testing::Values(Refused{"abc日本", "\"日\" (U+65E5) não pode ser representado em Windows-1252"},
                    Refused{"x😀", "\"😀\" (U+1F600)"},
                    Refused{"\u0080", "(U+0080)"}, // C1 control whose byte is the euro sign
                    Refused{"Ā", "(U+0100)"}, Refused{"ő", "(U+0151)"}));

// Byte positions in the messages are one-based: the stray continuation byte is the third byte of
// "ab\x80", and a lone "\xC3" is byte 1.
INSTANTIATE_TEST_SUITE_P(InvalidUtf8, Win1252Refuses,
                         testing::Values(Refused{"ab\x80", "UTF-8 inválida no byte 3"}, // lone continuation
                                         Refused{"\xC3", "UTF-8 inválida no byte 1"},   // cut short
                                         Refused{"\xE2\x82", "UTF-8 inválida"},         // cut short
                                         Refused{"\xC0\xAF", "UTF-8 inválida"},         // overlong "/"
                                         Refused{"\xE0\x80\xAF", "UTF-8 inválida"},     // overlong
                                         Refused{"\xED\xA0\x80", "UTF-8 inválida"},     // surrogate
                                         Refused{"\xF4\x90\x80\x80", "UTF-8 inválida"}, // above U+10FFFF
                                         Refused{"\xFF", "UTF-8 inválida"}));

} // namespace
