#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace base {

// A text that cannot be carried as Windows-1252, or that is not valid UTF-8 to begin with.
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program keeps texts in UTF-8; the database and the credential cipher see Windows-1252
// bytes. Throws EncodingError naming the first character that has no Windows-1252 byte.
std::string utf8ToWin1252(std::string_view utf8);

// Total: every byte has a character. The five bytes Windows leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the C1 controls of the same value, as Windows converts them, so
// any byte string survives the round trip.
std::string win1252ToUtf8(std::string_view bytes);

// False for characters outside Windows-1252 and for invalid UTF-8.
bool representableInWin1252(std::string_view utf8);

} // namespace base
