/*
 * Converts dates to and from day/month/year text and reads today in local time from a Clock.
 * converteData splits the text at its first two slashes, checks each part with numero, then lets
 * the calendar reject impossible days. formataData writes dates back with zero-padded fields and
 * any separator.
 */
#include "base/Datas.h"

#include <fmt/format.h>

namespace base {
namespace {

bool branco(char c) {
    return c == ' ';
}

// The digits of one part, blanks around it removed; nothing when anything else is in it.
std::optional<unsigned> numero(std::string_view parte, std::size_t minimo, std::size_t maximo) {
    // Only the space character counts as blank, so a tab inside a part makes it invalid.
    while (!parte.empty() && branco(parte.front()))
        parte.remove_prefix(1);
    while (!parte.empty() && branco(parte.back()))
        parte.remove_suffix(1);
    if (parte.size() < minimo || parte.size() > maximo)
        return std::nullopt;
    unsigned valor = 0;
    for (char c : parte) {
        if (c < '0' || c > '9')
            return std::nullopt;
        valor = valor * 10 + static_cast<unsigned>(c - '0');
    }
    return valor;
}

} // namespace

Data hoje(const Clock& relogio) {
    const std::tm agora = localTime(relogio.now());
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
    return Data{std::chrono::year(agora.tm_year + 1900),
                std::chrono::month(static_cast<unsigned>(agora.tm_mon + 1)),
                std::chrono::day(static_cast<unsigned>(agora.tm_mday))};
}

std::optional<Data> converteData(std::string_view texto) {
    const auto barra1 = texto.find('/');
    if (barra1 == std::string_view::npos)
        return std::nullopt;
    const auto barra2 = texto.find('/', barra1 + 1);
    if (barra2 == std::string_view::npos)
        return std::nullopt;
    const auto dia = numero(texto.substr(0, barra1), 1, 2);
    const auto mes = numero(texto.substr(barra1 + 1, barra2 - barra1 - 1), 1, 2);
    // Everything after the second slash is the year and needs exactly four digits. " 5/ 3/2024 "
    // gives 5, 3, 2024; "1/2/24" and "1/2/2024/x" fail.
    const auto ano = numero(texto.substr(barra2 + 1), 4, 4);
    if (!dia || !mes || !ano || *ano == 0)
        return std::nullopt;
    const Data data{std::chrono::year(static_cast<int>(*ano)), std::chrono::month(*mes),
                    std::chrono::day(*dia)};
    // "31/02/2024" passes the digit checks, but data.ok() is false, so nothing is returned.
    if (!data.ok())
        return std::nullopt;
    return data;
}

std::string formataData(Data data, char separador) {
    return fmt::format("{:02}{}{:02}{}{:04}", static_cast<unsigned>(data.day()), separador,
                       static_cast<unsigned>(data.month()), separador, static_cast<int>(data.year()));
}

} // namespace base
