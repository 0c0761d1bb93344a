#pragma once

#include <string>
#include <string_view>

namespace base {

// Conversions for the UTF-16 texts of the REST transport. Both are total: a sequence that is
// not well formed (invalid UTF-8, a lone surrogate) becomes U+FFFD, so a foreign text can
// never stop a report or a response from being read.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace base
