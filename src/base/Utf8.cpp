/*
 * Decodes and encodes single UTF-8 characters, and counts or slices text by characters. A
 * character starts at each byte that is not a continuation byte (10xxxxxx).
 */
#include "base/Utf8.h"

#include <string>

namespace base {

Utf8Sequence decodeUtf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t c;
    // The second byte's range depends on the lead byte, so only shortest forms of valid code
    // points pass. E0 needs A0 or more (no overlong form), ED allows at most 9F (no surrogates),
    // F0 needs 90 or more, and F4 allows at most 8F (nothing past U+10FFFF).
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead < 0x80)
        return {lead, 1};
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // C0, C1 and F5 upward land here. Length 0 marks an invalid or truncated sequence; at must
        // lie inside the text, since its byte is read first.
        return {};
    }
    if (text.size() - at < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return {};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Example: ç, U+00E7, gives C3 A7.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

bool continuacao(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte where the character at that position begins (the text's size past its end).
std::size_t inicioDoCaractere(std::string_view texto, std::size_t posicao) {
    std::size_t byte = 0;
    for (; byte < texto.size(); ++byte)
        if (!continuacao(texto[byte]) && posicao-- == 0)
            break;
    return byte;
}

} // namespace

std::size_t contaCaracteres(std::string_view texto) {
    std::size_t quantos = 0;
    for (const char c : texto)
        quantos += continuacao(c) ? 0 : 1;
    return quantos;
}

std::string_view caracteres(std::string_view texto, std::size_t inicio, std::size_t quantidade) {
    const std::size_t de = inicioDoCaractere(texto, inicio);
    const std::string_view resto = texto.substr(de);
    // Characters are counted again from the slice's start, and asking past the end gives what
    // there is: caracteres("ação", 2, 10) is "ão".
    return resto.substr(0, inicioDoCaractere(resto, quantidade));
}

bool escritoEmUtf8(std::string_view text) {
    bool alemDoAscii = false;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto sequence = decodeUtf8At(text, i);
        if (sequence.length == 0)
            return false;
        alemDoAscii = true;
        i += sequence.length;
    }
    // Pure ASCII gives false; the answer is true only when at least one multi-byte sequence is
    // present and no sequence is invalid.
    return alemDoAscii;
}

} // namespace base
