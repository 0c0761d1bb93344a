/*
 * Names an exception's dynamic type for messages: it demangles the typeid name through the C++ ABI
 * runtime and keeps only the part after the last "::".
 */
#include "login/TipoErro.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace login {

std::string tipoErro(const std::exception& erro) {
    const char* bruto = typeid(erro).name();
    int estado = 0;
    std::unique_ptr<char, decltype(&std::free)> legivel(abi::__cxa_demangle(bruto, nullptr, nullptr, &estado),
                                                        &std::free);
    // If demangling fails, the raw name is used instead, so the function still returns a name.
    std::string nome = estado == 0 && legivel ? legivel.get() : bruto;
    const auto separador = nome.rfind("::");
    return separador == std::string::npos ? nome : nome.substr(separador + 2);
}

} // namespace login
