/*
 * Converts between UTF-8 and UTF-16 one code point at a time, decoding through decodeUtf8At and
 * encoding through appendUtf8.
 */
#include "base/Utf16.h"

#include "base/Utf8.h"

namespace base {
namespace {
constexpr char32_t Replacement = 0xFFFD;

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
} // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Utf8Sequence seq = decodeUtf8At(utf8, at);
        const char32_t c = seq.length ? seq.character : Replacement;
        // An invalid byte becomes one U+FFFD and is skipped alone, so decoding resumes at the next
        // byte.
        at += seq.length ? seq.length : 1;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // Above U+FFFF comes a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving D83D
            // and DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        char32_t c = u;
        if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            c = Replacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace base
