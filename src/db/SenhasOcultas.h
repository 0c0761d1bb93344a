#pragma once

#include "db/Connection.h"

#include <string>
#include <string_view>

namespace db {

// A name that holds a password: it contains SENHA or PASSWORD, in any case (SENHAEMAIL, PSenha,
// isc_password...).
bool nomeDeSenha(std::string_view nome);

// The statement as a trace may show it: every string literal given to a password (after
// "<name of a password> =" or the keyword PASSWORD) reads '***', quotes kept, as does every
// parameter named for one. Stored codes count as passwords: the program's cipher turns them back.
StatementEvent semSenhas(const StatementEvent& evento);

} // namespace db
