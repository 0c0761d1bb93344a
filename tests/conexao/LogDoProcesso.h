#pragma once

#include <string>

namespace conexao::teste {

// Everything the process's log holds so far, once every line handed to it is on disk; in
// UTF-8, whatever the file's encoding.
std::string conteudoDoLog();

} // namespace conexao::teste
