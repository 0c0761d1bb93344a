#include "base/CriptografiaUtil.h"

#include "base/Win1252.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

namespace base {
namespace {

constexpr std::string_view Alfabeto = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view Chave = "GRUMOK";

// Keyed running state shared by both directions; it always advances on the plain character,
// so the decoder follows the encoder step by step. Its values stay below 0x4400.
class Estado {
public:
    unsigned mascara() const { return valor_ & 0xFF; }
    unsigned deslocamento() const { return (valor_ >> 8) % 19; }

    // `posicao` counts from 1, so the first character is mixed with the key's second letter.
    void avanca(std::size_t posicao, unsigned char c) {
        valor_ ^= c;
        const unsigned chave = static_cast<unsigned char>(Chave[posicao % Chave.size()]);
        valor_ = static_cast<std::uint16_t>((chave + valor_) * 17 % 17185);
    }

private:
    std::uint16_t valor_ = 0;
};

// Anything outside the alphabet (lower-case letters included) counts as "0".
int indiceNoAlfabeto(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 0;
}

std::string textoLegivel(std::string_view grupo) {
    std::string legivel;
    for (const char c : grupo)
        legivel += (c >= 0x20 && c < 0x7F) ? c : '?';
    return legivel;
}

// A group of up to three characters read as a decimal integer, sign allowed.
int lerGrupoDecimal(std::string_view grupo) {
    std::string_view digitos = grupo;
    const bool negativo = !digitos.empty() && digitos.front() == '-';
    if (!digitos.empty() && (digitos.front() == '-' || digitos.front() == '+'))
        digitos.remove_prefix(1);
    if (digitos.empty() || !std::ranges::all_of(digitos, [](char d) { return d >= '0' && d <= '9'; }))
        throw ConversionError(fmt::format("'{}' não é um número inteiro válido.", textoLegivel(grupo)));
    int valor = 0;
    for (const char d : digitos)
        valor = valor * 10 + (d - '0');
    return negativo ? -valor : valor;
}

} // namespace

std::string Codifica(std::string_view text, int width) {
    std::string plain = utf8ToWin1252(text);
    if (width > 0 && plain.size() < static_cast<std::size_t>(width))
        plain.resize(static_cast<std::size_t>(width), '\0');

    std::string code;
    code.reserve(plain.size() * 2);
    Estado estado;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto c = static_cast<unsigned char>(plain[i]);
        const unsigned x = c ^ estado.mascara();
        const unsigned offset = estado.deslocamento();
        code += Alfabeto[offset + (x & 0x0F)]; // low half first
        code += Alfabeto[offset + (x >> 4)];
        estado.avanca(i + 1, c);
    }
    return code;
}

std::string Decodifica(std::string_view code) {
    std::string plain;
    plain.reserve(code.size() / 2);
    Estado estado;
    for (std::size_t k = 1; 2 * k - 1 <= code.size(); ++k) {
        unsigned char c = 0; // a lone last character decodes to NUL
        if (2 * k <= code.size()) {
            const int offset = static_cast<int>(estado.deslocamento());
            const int a = indiceNoAlfabeto(code[2 * k - 2]);
            const int b = indiceNoAlfabeto(code[2 * k - 1]);
            c = static_cast<unsigned char>(static_cast<unsigned char>((a - offset) + 16 * (b - offset)) ^
                                           estado.mascara());
        }
        if (c == 0)
            break; // the text ends at the first NUL
        plain += static_cast<char>(c);
        estado.avanca(k, c);
    }
    return win1252ToUtf8(plain);
}

bool EhCodificado(std::string_view code) {
    if (code.size() % 2 != 0 || !std::ranges::all_of(code, [](char c) { return Alfabeto.find(c) != std::string_view::npos; }))
        return false;
    // A code comes back unchanged from its own text, padded to its width.
    return Codifica(Decodifica(code), static_cast<int>(code.size() / 2)) == code;
}

std::string CodificaDecimal(std::string_view text, int width) {
    if (width <= 0)
        return {};
    // Positions past the end of the text read as blanks (the encoder pads short texts).
    std::string plain = utf8ToWin1252(text);
    if (plain.size() < static_cast<std::size_t>(width))
        plain.resize(static_cast<std::size_t>(width), ' ');

    std::string code;
    code.reserve(static_cast<std::size_t>(width) * 3);
    for (int i = width; i >= 1; --i) {
        const auto c = static_cast<unsigned char>(plain[static_cast<std::size_t>(i - 1)]);
        code += static_cast<char>('0' + c / 100);
        code += static_cast<char>('0' + c / 10 % 10);
        code += static_cast<char>('0' + c % 10);
    }
    return code;
}

std::string DecodificaDecimal(std::string_view code, int count) {
    std::string plain;
    plain.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int k = count; k >= 1; --k) {
        const auto start = static_cast<std::size_t>(k - 1) * 3;
        const std::string_view grupo = start < code.size() ? code.substr(start, 3) : std::string_view{};
        plain += static_cast<char>(static_cast<unsigned>(lerGrupoDecimal(grupo)) & 0xFF);
    }
    return win1252ToUtf8(plain);
}

std::string TCriptografia::Decodifica(std::string_view code) {
    return base::Decodifica(code);
}

std::string TCriptografia::DecodificaDecimal(std::string_view code, int count) {
    return base::DecodificaDecimal(code, count);
}

} // namespace base
