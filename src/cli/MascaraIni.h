#pragma once

#include <string>
#include <string_view>

namespace cli {

// An INI file's text as support staff may read it: the value of every key that holds a user,
// a password or a code of one (USUARIO, SENHA, USER NAME, PASSWORD, and the like) becomes
// "***"; everything else, comments and layout included, stays as written.
std::string mascaraCredenciaisIni(std::string_view conteudo);

// Every line of a report whose label names a password or code keeps the label and loses the
// value: "Senha: definida" becomes "Senha: ***".
std::string mascaraSenhasRelatorio(std::string_view relatorio);

} // namespace cli
