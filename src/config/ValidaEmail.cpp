/*
 * Checks and cuts the e-mail texts of the settings. It holds an address test by character set and
 * domain shape, a splitter for the customer list that honours double-quoted items, and helpers for
 * trimming and keeping digits only.
 */
#include "config/ValidaEmail.h"

#include "base/Texto.h"

namespace config {
namespace {

bool branco(char c) {
    // Every byte up to space counts as blank, so tabs and line breaks also split items; bytes
    // above 127 do not.
    return static_cast<unsigned char>(c) <= ' ';
}

bool caracterPermitido(char c) {
    // ASCII only: an accented letter makes its part fail.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '+';
}

bool soPermitidos(std::string_view parte) {
    for (char c : parte)
        if (!caracterPermitido(c))
            return false;
    return true;
}

} // namespace

std::string Apara(std::string_view texto) {
    return base::apara(texto);
}

bool ValidaEmail(std::string_view texto) {
    const auto arroba = texto.find('@');
    if (arroba == std::string_view::npos)
        return false;
    const auto local = texto.substr(0, arroba);
    const auto dominio = texto.substr(arroba + 1);
    // "a.bc" (4 characters) fails here, while "ab.cd" passes on.
    if (local.empty() || dominio.size() < 5)
        return false;
    const auto ponto = dominio.find('.');
    // Only the first dot counts: "abcd.e" leaves 1 character after it and fails, while "x.y.com"
    // leaves 5 and passes. A second "@" falls into the domain and fails the character test.
    if (ponto == std::string_view::npos || dominio.size() - ponto - 1 < 2)
        return false;
    return soPermitidos(local) && soPermitidos(dominio);
}

std::vector<std::string> SeparaEmailsCliente(std::string_view entrada) {
    // Trimming first lets the final-";" test below see the real last character even when blanks
    // trail.
    const std::string texto = Apara(entrada);
    std::vector<std::string> itens;
    std::size_t p = 0;
    const auto pulaBrancos = [&] {
        while (p < texto.size() && branco(texto[p]))
            ++p;
    };
    pulaBrancos();
    while (p < texto.size()) {
        std::string item;
        // Without a closing quote, the item runs to the end of the text.
        if (texto[p] == '"') {
            // A quoted item: a doubled quote inside stands for one.
            ++p;
            while (p < texto.size()) {
                if (texto[p] == '"') {
                    if (p + 1 < texto.size() && texto[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += texto[p++];
            }
        } else {
            // ";;" reaches here with the second ";" at p, giving an empty item.
            while (p < texto.size() && !branco(texto[p]) && texto[p] != ';')
                item += texto[p++];
        }
        itens.push_back(item);
        pulaBrancos();
        if (p < texto.size() && texto[p] == ';') {
            // The loop ends after a final ";", so its empty last item is added here: "a;" gives
            // "a" and "".
            if (p + 1 == texto.size())
                itens.emplace_back();
            ++p;
            pulaBrancos();
        }
    }
    return itens;
}

std::string ApenasDigitos(std::string_view texto) {
    std::string digitos;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos;
}

} // namespace config
