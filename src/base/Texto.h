#pragma once

#include <string>
#include <string_view>

namespace base {

// Small text helpers the whole program shares. Letter case is ASCII: identifiers, keys and
// names in this program are compared so, as the Windows programs and the server do.

std::string maiusculas(std::string_view texto);
std::string minusculas(std::string_view texto);

// Without leading and trailing blanks and control characters (CHAR columns come padded,
// lines come with CR LF).
std::string apara(std::string_view texto);

// Equal but for letter case.
bool mesmoTexto(std::string_view a, std::string_view b);

} // namespace base
