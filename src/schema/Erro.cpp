/*
 * Builds the toolkit's error by handing its whole text to std::runtime_error, whose what() returns
 * it.
 */
#include "schema/Erro.h"

namespace schema {

Erro::Erro(const std::string& texto) : std::runtime_error(texto) {}

} // namespace schema
