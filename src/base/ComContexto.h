#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace base {

// Runs a routine's work; a failure leaves as Erro(prefixo + the failure's text), with the
// failure kept inside as its cause (std::nested_exception), so that what lies underneath (a
// Firebird error code, say) still reaches the log and the exit status.
//
//     base::comContexto<schema::Erro>("Erro ao criar X. Motivo : ", [&] { ... });
template <class Erro, class Trabalho>
decltype(auto) comContexto(const std::string& prefixo, Trabalho&& trabalho) {
    try {
        return std::forward<Trabalho>(trabalho)();
    } catch (const std::exception& e) {
        std::throw_with_nested(Erro(prefixo + e.what()));
    }
}

// The first error of type T along the chain of causes, starting with e itself.
template <class T>
std::optional<T> causa(const std::exception& e) {
    if (const auto* proprio = dynamic_cast<const T*>(&e))
        return *proprio;
    if (const auto* aninhado = dynamic_cast<const std::nested_exception*>(&e)) {
        if (!aninhado->nested_ptr())
            return std::nullopt;
        try {
            aninhado->rethrow_nested();
        } catch (const std::exception& interna) {
            return causa<T>(interna);
        } catch (...) {
        }
    }
    return std::nullopt;
}

} // namespace base
