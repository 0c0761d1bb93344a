#pragma once

#include <string>
#include <string_view>

namespace cleanup {

// A customer text as the integration can carry it: accented letters become their plain
// letters, a fixed set of quotes, punctuation and symbols is deleted, and then characters with
// codes 0 to 32 are cut from both ends, so cleaning a cleaned text changes nothing. The tables
// are Windows-1252 characters, as the database holds them; the text is UTF-8 on both sides.
// Throws base::EncodingError for a text with a character that Windows-1252 lacks (none comes
// from the database).
std::string RetiraCaracteres(std::string_view texto);

// The same for the e-mail column, which may hold several addresses separated by ";": each
// address is cleaned on its own, empty ones are dropped and the rest are joined with ",", so
// that deleting the ";" never runs two addresses together into one.
std::string RetiraCaracteresEmail(std::string_view texto);

} // namespace cleanup
