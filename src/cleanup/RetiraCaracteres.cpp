#include "cleanup/RetiraCaracteres.h"

#include "base/Win1252.h"

#include <array>

namespace cleanup {
namespace {

// Windows-1252 bytes: position n of De becomes position n of Para. The plus sign is left out on
// purpose: turned into "C" it changed "Rua A + B" into "Rua A C B" and an address such as
// joao+loja@x.com.br into another, wrong address.
constexpr std::string_view De = "\xE0\xE1\xE2\xE3\xE4\xE5\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF2\xF3\xF4\xF5\xF6"
                                "\xF9\xFA\xFB\xFC\xE7\xFD\xFF\xF1"
                                "\xC0\xC1\xC2\xC3\xC4\xC5\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD2\xD3\xD4\xD5\xD6"
                                "\xD9\xDA\xDB\xDC\xC7\xDD\x9F\xD1";
constexpr std::string_view Para = "aaaaaaeeeeiiiiooooouuuucyyn"
                                  "AAAAAAEEEEIIIIOOOOOUUUUCYYN";
static_assert(De.size() == Para.size());

// Deleted wherever they stand.
constexpr std::string_view Apagados =
    "\x1F;\"'\xD8\xF8\xD0\xDE\xFE\xF0\xC6\xDF\xE6\xBC\xBD\xA1\xBE\xA3\xA9\xA5"
    "\xAE\xA7\xAA\xA4\xB2\xA6\xB3\xAB\xB9\xAC\xAF\xAD\xB5\xBA\xB6\xB4\xB7"
    "\xA8\xB0\xB1\xB8\xBB\xBF\xD7\xA2\xF7";
static_assert(Apagados.size() == 46);

constexpr int Apaga = -1;

// What each byte becomes: itself, its plain letter, or nothing. No plain letter is itself in
// either table, so one look-up per byte gives the final text.
constexpr auto Tabela = [] {
    std::array<int, 256> tabela{};
    for (int b = 0; b < 256; ++b)
        tabela[static_cast<std::size_t>(b)] = b;
    for (std::size_t i = 0; i < De.size(); ++i)
        tabela[static_cast<unsigned char>(De[i])] = static_cast<unsigned char>(Para[i]);
    for (char c : Apagados)
        tabela[static_cast<unsigned char>(c)] = Apaga;
    return tabela;
}();

bool branco(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view apara(std::string_view bytes) {
    while (!bytes.empty() && branco(bytes.front()))
        bytes.remove_prefix(1);
    while (!bytes.empty() && branco(bytes.back()))
        bytes.remove_suffix(1);
    return bytes;
}

// Trimmed last: a character deleted at an end may uncover blanks, which a trim made first would
// leave for the next run ("Sala \xAD" would become "Sala ", and then "Sala").
std::string limpa(std::string_view bytes) {
    std::string saida;
    saida.reserve(bytes.size());
    for (char c : bytes) {
        const int novo = Tabela[static_cast<unsigned char>(c)];
        if (novo != Apaga)
            saida.push_back(static_cast<char>(novo));
    }
    return std::string(apara(saida));
}

} // namespace

std::string RetiraCaracteres(std::string_view texto) {
    return base::win1252ToUtf8(limpa(base::utf8ToWin1252(texto)));
}

std::string RetiraCaracteresEmail(std::string_view texto) {
    const std::string bytes = base::utf8ToWin1252(texto);
    std::string saida;
    std::string_view resto = bytes;
    while (true) {
        const auto separador = resto.find(';');
        const std::string endereco = limpa(resto.substr(0, separador));
        if (!endereco.empty()) {
            if (!saida.empty())
                saida.push_back(',');
            saida += endereco;
        }
        if (separador == std::string_view::npos)
            break;
        resto.remove_prefix(separador + 1);
    }
    return base::win1252ToUtf8(saida);
}

} // namespace cleanup
