#pragma once

#include <string>

namespace conexao {

// The user's message for a database error text (what() of db::Error). The text is searched, in
// upper case, for a list of known server messages; the first one found decides the message. A
// text with none of them comes back unchanged.
//
// For a NULL in a NOT NULL column the message names the column: the error text from its 29th
// character up to its first comma, characters counted as the Windows program counted them on
// its single-byte text (code points here, never splitting a UTF-8 sequence).
std::string TraduzErroBanco(const std::string& textoErro);

} // namespace conexao
