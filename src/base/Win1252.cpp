/*
 * Converts text between UTF-8 and Windows-1252 and tells whether UTF-8 text fits that code page.
 * Bytes 0x80-0x9F take their characters from HighBlock, and every other byte is its own code
 * point. Decoding copies forms precomputed in Utf8Forms, while encoding and the fit check share
 * encode, which walks the UTF-8 and looks up each non-ASCII character with byteOf.
 */
#include "base/Win1252.h"

#include "base/Utf8.h"

#include <array>
#include <cstdint>

#include <fmt/format.h>

namespace base {
namespace {

// Characters of the bytes 0x80-0x9F; the rest of the code page matches Latin-1.
constexpr std::array<char32_t, 32> HighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t characterOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? HighBlock[byte - 0x80] : byte;
}

// UTF-8 form of every byte, built at compile time so decoding is a table copy.
struct Utf8Form {
    // Three bytes are enough, because every character a byte maps to, HighBlock entries included,
    // is below U+10000.
    std::array<char, 3> bytes{};
    std::uint8_t size = 0;
};

constexpr Utf8Form utf8FormOf(char32_t c) {
    Utf8Form form;
    if (c < 0x80) {
        form.bytes[0] = static_cast<char>(c);
        form.size = 1;
    } else if (c < 0x800) {
        // Two-byte form for U+0080-U+07FF: byte 0xE9 (U+00E9) gives 0xC0|0x03 = 0xC3, then
        // 0x80|0x29 = 0xA9.
        form.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        form.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        form.size = 2;
    } else {
        form.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        form.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        form.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        form.size = 3;
    }
    return form;
}

constexpr auto Utf8Forms = [] {
    std::array<Utf8Form, 256> forms{};
    for (unsigned byte = 0; byte < 256; ++byte)
        forms[byte] = utf8FormOf(characterOf(static_cast<unsigned char>(byte)));
    return forms;
}();

// The Windows-1252 byte of a character, or -1.
int byteOf(char32_t c) {
    // ASCII and 0xA0-0xFF map to themselves. The 0x80-0x9F range is found only by searching
    // HighBlock, so a code point there that the table does not list returns -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < HighBlock.size(); ++i)
        if (HighBlock[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

std::size_t asciiRunEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

// Hands the Windows-1252 bytes to `append` piece by piece (ASCII runs whole); returns the
// offset of the first sequence that cannot be converted, or npos when the whole text went
// through.
template <typename Append> std::size_t encode(std::string_view utf8, Append&& append) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t runEnd = asciiRunEnd(utf8, at);
        if (runEnd > at) {
            append(utf8.substr(at, runEnd - at));
            at = runEnd;
            continue;
        }
        const Utf8Sequence decoded = decodeUtf8At(utf8, at);
        // A malformed sequence (length 0) and a well-formed character with no Windows-1252 byte
        // both end the walk at its first byte. Pieces already handed to append stay appended.
        const int byte = decoded.length ? byteOf(decoded.character) : -1;
        if (byte < 0)
            return at;
        const char converted = static_cast<char>(byte);
        append(std::string_view(&converted, 1));
        at += decoded.length;
    }
    return std::string_view::npos;
}

} // namespace

std::string utf8ToWin1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const std::size_t failedAt = encode(utf8, [&](std::string_view piece) { out.append(piece); });
    if (failedAt == std::string_view::npos)
        return out;
    // Decoding the failure offset again separates invalid UTF-8 from an unrepresentable character.
    // The byte position in the message counts from 1.
    const Utf8Sequence decoded = decodeUtf8At(utf8, failedAt);
    if (!decoded.length)
        throw EncodingError(fmt::format("Texto com codificação UTF-8 inválida no byte {} (valor 0x{:02X}).",
                                        failedAt + 1, static_cast<unsigned char>(utf8[failedAt])));
    throw EncodingError(
        fmt::format("O caractere \"{}\" (U+{:04X}) não pode ser representado em Windows-1252.",
                    utf8.substr(failedAt, decoded.length), static_cast<std::uint32_t>(decoded.character)));
}

std::string win1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Each non-ASCII byte grows to two or three UTF-8 bytes, so one extra byte per eight is only a
    // starting estimate.
    out.reserve(bytes.size() + bytes.size() / 8);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t runEnd = asciiRunEnd(bytes, at);
        out.append(bytes.substr(at, runEnd - at));
        // Every byte has a table entry, so this direction never fails. Bytes at or above 0x80 are
        // converted one at a time until the next ASCII byte.
        for (at = runEnd; at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= 0x80; ++at) {
            const Utf8Form& form = Utf8Forms[static_cast<unsigned char>(bytes[at])];
            out.append(form.bytes.data(), form.size);
        }
    }
    return out;
}

bool representableInWin1252(std::string_view utf8) {
    // The output is discarded; only whether the walk reached the end matters.
    return encode(utf8, [](std::string_view) {}) == std::string_view::npos;
}

} // namespace base
