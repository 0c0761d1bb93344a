#pragma once

#include <string>
#include <string_view>

namespace schema {

// Small text helpers for statements the toolkit writes by hand.

// ASCII upper case: identifiers are stored so, and names are compared so.
std::string maiusculas(std::string_view texto);

// Without leading and trailing blanks and control characters (CHAR columns come padded).
std::string apara(std::string_view texto);

// A dialect-1 string literal: double quotes, inner double quotes doubled.
std::string entreAspasDuplas(std::string_view texto);

// Case-insensitive ASCII comparison.
bool mesmoTexto(std::string_view a, std::string_view b);

} // namespace schema
