#pragma once

#include "rest/QuorvanREST.h"

#include <string>
#include <string_view>

namespace rest {

// The library's texts, kept by reference number. Thread-safe.
QRTexto alocaTexto(std::u16string texto);
void liberaTexto(QRTexto texto);
std::u16string leTexto(QRTexto texto);

// The same texts in the program's UTF-8.
QRTexto alocaUtf8(std::string_view texto);
std::string leUtf8(QRTexto texto);

} // namespace rest
