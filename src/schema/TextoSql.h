#pragma once

#include "base/Texto.h"

#include <string>
#include <string_view>

namespace schema {

// The text helpers the toolkit uses on statements it writes by hand.
using base::apara;
using base::maiusculas;
using base::mesmoTexto;

// A dialect-1 string literal: double quotes, inner double quotes doubled.
std::string entreAspasDuplas(std::string_view texto);

} // namespace schema
