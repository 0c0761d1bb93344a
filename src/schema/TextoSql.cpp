#include "schema/TextoSql.h"

#include <algorithm>
#include <cctype>

namespace schema {

std::string maiusculas(std::string_view texto) {
    std::string out(texto);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string apara(std::string_view texto) {
    auto branco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    auto inicio = std::find_if_not(texto.begin(), texto.end(), branco);
    auto fim = std::find_if_not(texto.rbegin(), texto.rend(), branco).base();
    return inicio < fim ? std::string(inicio, fim) : std::string();
}

std::string entreAspasDuplas(std::string_view texto) {
    std::string out = "\"";
    for (char c : texto) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

bool mesmoTexto(std::string_view a, std::string_view b) {
    return maiusculas(a) == maiusculas(b);
}

} // namespace schema
