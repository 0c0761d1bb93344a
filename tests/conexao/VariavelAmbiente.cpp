/*
 * Remembers the variable's current value, if it has one, and then sets or unsets it through setenv
 * or unsetenv; the destructor writes the remembered value back the same way, unsetting the
 * variable when there was none.
 */
#include "VariavelAmbiente.h"

#include <cstdlib>

namespace conexao::teste {
namespace {

void define(const std::string& nome, const std::optional<std::string>& valor) {
    if (valor)
        ::setenv(nome.c_str(), valor->c_str(), 1);
    else
        ::unsetenv(nome.c_str());
}

} // namespace

VariavelAmbiente::VariavelAmbiente(std::string nome, const std::optional<std::string>& valor)
    : nome_(std::move(nome)) {
    if (const char* atual = std::getenv(nome_.c_str()))
        anterior_ = atual;
    define(nome_, valor);
}

VariavelAmbiente::~VariavelAmbiente() {
    define(nome_, anterior_);
}

} // namespace conexao::teste
