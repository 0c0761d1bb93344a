#pragma once

#include <string>
#include <string_view>

namespace login {

// The form in which CADUSUA.SENHA keeps a password: the decimal codes of its first eight
// characters, blank-padded, last first (24 digits).
std::string codificaSenha(std::string_view senha);

// The password a stored form holds, without the padding blanks. Throws base::ConversionError
// when one of the eight three-digit groups is not a number (a stored text shorter than 24
// digits, or with other characters in it).
std::string decodificaSenha(std::string_view armazenada);

} // namespace login
