/*
 * Turns a typed setting into a Portuguese refusal text, or nothing when the value can be stored.
 * Text settings are checked first for Windows-1252 coverage, then for length. Numeric settings are
 * checked for a digits-only form, then for range.
 */
#include "config/LimitesConfiguracao.h"

#include "base/Utf8.h"
#include "base/Win1252.h"

#include <fmt/format.h>

#include <algorithm>

namespace config {

std::optional<std::string> textoRecusado(std::string_view nome, std::string_view valor, std::size_t largura,
                                         bool mostraValor) {
    // The value is quoted only into the character-set message, never into the length message, so a
    // hidden value appears in neither.
    const std::string citado = mostraValor ? fmt::format(" \"{}\"", valor) : std::string{};
    if (!base::representableInWin1252(valor))
        return fmt::format("Valor inválido para {}{}: só são aceitos caracteres do Windows-1252 (letras, "
                           "números e sinais do português; não emojis nem ideogramas).",
                           nome, citado);
    // Counted in characters rather than bytes, matching the column widths of the header.
    const auto tamanho = base::contaCaracteres(valor);
    if (largura > 0 && tamanho > largura)
        return fmt::format("Valor longo demais para {}: {} caracteres; o limite é {}.", nome, tamanho, largura);
    return std::nullopt;
}

std::optional<std::string> numeroRecusado(std::string_view nome, std::string_view valor, long minimo,
                                          long maximo, bool vazioPermitido) {
    if (valor.empty() && vazioPermitido)
        return std::nullopt;
    // Width of the maximum in decimal: 999 gives 3, 65535 gives 5. Longer input, such as "1000"
    // against 999, is refused before std::stol could see a run of digits large enough to overflow.
    const auto digitos = fmt::formatted_size("{}", maximo);
    const bool soDigitos = !valor.empty() && valor.size() <= digitos &&
                           std::all_of(valor.begin(), valor.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (soDigitos) {
        const long numero = std::stol(std::string(valor));
        if (numero >= minimo && numero <= maximo)
            return std::nullopt;
    }
    // An empty value that is not allowed fails the digits test and lands here too.
    return fmt::format("Valor inválido para {}: \"{}\". Informe um número inteiro de {} a {}.", nome, valor,
                       minimo, maximo);
}

} // namespace config
