#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace base {

// A group of a decimal code that is not a number.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The credential cipher of the ERP's start-up files and user table. It works on the
// Windows-1252 bytes of the text, so codes match those made by the Windows programs; texts at
// this interface are UTF-8.
//
// Codifica: a code of digits and upper-case letters, two per character of the text padded
// with NULs to `width` (a longer text is encoded whole). Throws EncodingError for a character
// outside Windows-1252.
std::string Codifica(std::string_view text, int width);

// Inverse of Codifica, cut at the first NUL. Never fails: any code decodes to some text.
std::string Decodifica(std::string_view code);

// Whether the text is something Codifica writes (whatever the width): a text typed in clear
// where a code belongs decodes to garbage, and this tells the two apart.
bool EhCodificado(std::string_view code);

// The first `width` characters of the blank-padded text as three-digit decimal codes, last
// character first. Throws EncodingError for a character outside Windows-1252.
std::string CodificaDecimal(std::string_view text, int width);

// Reads `count` three-digit groups of a CodificaDecimal code back into text (blanks added by
// the encoder stay; callers trim). Throws ConversionError for a group that is not a number.
std::string DecodificaDecimal(std::string_view code, int count);

// The class form the business layer calls; the same cipher as the free functions.
class TCriptografia {
public:
    static std::string Decodifica(std::string_view code);
    static std::string DecodificaDecimal(std::string_view code, int count);
};

} // namespace base
