/*
 * Reads the columns that need more than a plain conversion: trimmed text, a flag that is 1 and a
 * number stored as text.
 */
#include "login/ColunasRegistro.h"

#include "base/Texto.h"

#include <charconv>

namespace login {

std::string TextoAparado::le(const db::Field& campo) {
    return base::apara(campo.asString());
}

bool Logico::le(const db::Field& campo) {
    return !campo.isNull() && campo.asInt() == 1;
}

std::int32_t InteiroDeTexto::le(const db::Field& campo) {
    const std::string texto = base::apara(campo.asString());
    std::int32_t valor = 0;
    const char* fim = texto.data() + texto.size();
    const auto [parou, erro] = std::from_chars(texto.data(), fim, valor);
    // The whole trimmed text must parse: " 12 " reads 12, while "12a", blank text or a value
    // beyond int32 reads 0.
    return erro == std::errc() && parou == fim && !texto.empty() ? valor : 0;
}

} // namespace login
