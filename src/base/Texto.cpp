/*
 * Case conversion and comparison touch ASCII letters only, so the bytes of UTF-8 characters pass
 * through unchanged and "É" never equals "é".
 */
#include "base/Texto.h"

#include <algorithm>

namespace base {
namespace {

char maiuscula(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char minuscula(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string maiusculas(std::string_view texto) {
    std::string out(texto);
    std::ranges::transform(out, out.begin(), maiuscula);
    return out;
}

std::string minusculas(std::string_view texto) {
    std::string out(texto);
    std::ranges::transform(out, out.begin(), minuscula);
    return out;
}

std::string apara(std::string_view texto) {
    // Every byte up to 32, space included, is a blank; bytes of 128 and over are kept because the
    // cast makes them unsigned.
    auto branco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    auto inicio = std::find_if_not(texto.begin(), texto.end(), branco);
    auto fim = std::find_if_not(texto.rbegin(), texto.rend(), branco).base();
    return inicio < fim ? std::string(inicio, fim) : std::string();
}

bool mesmoTexto(std::string_view a, std::string_view b) {
    // Texts of different lengths are never equal.
    return std::ranges::equal(a, b, [](char x, char y) { return maiuscula(x) == maiuscula(y); });
}

} // namespace base
