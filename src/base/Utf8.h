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

// Valid UTF-8 holding at least one character beyond ASCII: text that was written in UTF-8, not
// in a single-byte code (a Windows-1252 accent alone is never a well-formed sequence).
bool escritoEmUtf8(std::string_view text);

// Appends the UTF-8 form of a character (U+0000 to U+10FFFF, surrogates excluded).
void appendUtf8(std::string& out, char32_t c);

// Where the ERP counts characters, these count characters, not bytes.

// The number of characters of the text.
std::size_t contaCaracteres(std::string_view texto);

// The text from its character at position `inicio` (counted from 0) on, at most `quantidade`
// characters; empty when the text is shorter.
std::string_view caracteres(std::string_view texto, std::size_t inicio, std::size_t quantidade);

} // namespace base
