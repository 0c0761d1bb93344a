#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

struct Utf8Sequence {
    char32_t character = 0;
    std::size_t length = 0; // 0: not a well-formed sequence
};

// The character whose UTF-8 sequence starts at `at`. Strict: no overlong forms, no
// surrogates, nothing above U+10FFFF.
Utf8Sequence decodeUtf8At(std::string_view text, std::size_t at);

// Appends the UTF-8 form of a character (U+0000 to U+10FFFF, surrogates excluded).
void appendUtf8(std::string& out, char32_t c);

} // namespace base
