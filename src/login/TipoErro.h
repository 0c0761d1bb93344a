#pragma once

#include <exception>
#include <string>

namespace login {

// The kind of an error as a message names it: its class, without namespaces ("Error" for a
// db::Error).
std::string tipoErro(const std::exception& erro);

} // namespace login
