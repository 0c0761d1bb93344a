#include "cleanup/RetiraCaracteres.h"

#include "base/Win1252.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using cleanup::RetiraCaracteres;
using cleanup::RetiraCaracteresEmail;

// The two strings of the replacement table as the program's documentation gives them: position
// n of the first becomes position n of the second.
const std::string De = "àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇ+ÝŸÑ";
const std::string Para = "aaaaaaeeeeiiiiooooouuuucyynAAAAAAEEEEIIIIOOOOOUUUUCCYYN";

// The removal table, by Windows-1252 byte, in its order.
const std::vector<unsigned char> Apagados = {
    0x1F, 0x3B, 0x22, 0x27, 0xD8, 0xF8, 0xD0, 0xDE, 0xFE, 0xF0, 0xC6, 0xDF, 0xE6, 0xBC, 0xBD, 0xA1,
    0xBE, 0xA3, 0xA9, 0xA5, 0xAE, 0xA7, 0xAA, 0xA4, 0xB2, 0xA6, 0xB3, 0xAB, 0xB9, 0xAC, 0xAF, 0xAD,
    0xB5, 0xBA, 0xB6, 0xB4, 0xB7, 0xA8, 0xB0, 0xB1, 0xB8, 0xBB, 0xBF, 0xD7, 0xA2, 0xF7,
};

std::string caractere(unsigned char byte) {
    return base::win1252ToUtf8(std::string(1, static_cast<char>(byte)));
}

// Every byte from 1 to 255 between two letters: replaced by its plain letter, deleted, or kept.
TEST(RetiraCaracteres, EveryByteOfBothTablesAndEveryOtherByte) {
    const std::string de = base::utf8ToWin1252(De);
    ASSERT_EQ(de.size(), 55u);
    ASSERT_EQ(Para.size(), 55u);
    ASSERT_EQ(Apagados.size(), 46u);

    std::set<unsigned char> nasTabelas(Apagados.begin(), Apagados.end());
    for (std::size_t n = 0; n < de.size(); ++n) {
        const unsigned char byte = static_cast<unsigned char>(de[n]);
        nasTabelas.insert(byte);
        const std::string entrada = "x" + caractere(byte) + "x";
        // The plus sign stays: as "C" it corrupted addresses and e-mail addresses.
        const std::string esperado = byte == '+' ? entrada : "x" + std::string(1, Para[n]) + "x";
        EXPECT_EQ(RetiraCaracteres(entrada), esperado) << "byte " << std::hex << int(byte);
    }
    for (unsigned char byte : Apagados)
        EXPECT_EQ(RetiraCaracteres("x" + caractere(byte) + "x"), "xx") << "byte " << std::hex << int(byte);

    int inalterados = 0;
    for (int b = 1; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (nasTabelas.count(byte))
            continue;
        const std::string entrada = "x" + caractere(byte) + "x";
        EXPECT_EQ(RetiraCaracteres(entrada), entrada) << "byte " << std::hex << b;
        ++inalterados;
    }
    EXPECT_EQ(inalterados, 255 - 55 - 46);
}

struct Caso {
    const char* entrada;
    const char* esperado;
};

TEST(RetiraCaracteres, CustomerTexts) {
    const Caso casos[] = {
        {"José D'Ávila; Filho", "Jose DAvila Filho"},
        {"Rua A + B", "Rua A + B"},
        {"  São Paulo  ", "Sao Paulo"},
        {"Ærø Importação e Exportação S/A", "r Importacao e Exportacao S/A"},
        {"Straße Importados", "Strae Importados"},
        {"Maria \"Mariazinha\" da Conceição", "Maria Mariazinha da Conceicao"},
        {"Av. Goiás, nº 1.250 – 3º andar", "Av. Goias, n 1.250 – 3 andar"}, // the en dash (96) stays
        {"Comércio de Peças Ÿpsilon", "Comercio de Pecas Ypsilon"},
        {"R. Dr. Flávio Ayres; Qd. 12; Lt. 5", "R. Dr. Flavio Ayres Qd. 12 Lt. 5"},
        {"a;b@x.com", "ab@x.com"}, // outside EMAIL the semicolon goes, as the table says
        // Codes 0 to 32 only at the ends; inside the text they stay, as do the no-break space
        // (A0) and the bytes 80 to 9E.
        {"\t\r\n \x01"
         "Centro\x1e\x02 ",
         "Centro"},
        {"Loja\x01"
         "1\tB",
         "Loja\x01"
         "1\tB"},
        {"\u00a0Sé\u00a0", "\u00a0Se\u00a0"},
        {"€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž",
         "€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž"},
        {"   ", ""},
        {"", ""},
        {"\"'", ""},
        {"  «Dona Benta»  ", "Dona Benta"},
        // Blanks a deleted character uncovers at an end go too.
        {"Praça Tiradentes, 45 – Sala \u00ad", "Praca Tiradentes, 45 – Sala"},
        {"° Centro ;", "Centro"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RetiraCaracteres(c.entrada), c.esperado) << c.entrada;
}

TEST(RetiraCaracteres, EmailKeepsAddressesApart) {
    const Caso casos[] = {
        {"jose.davila@example.com.br;financeiro@example.com.br",
         "jose.davila@example.com.br,financeiro@example.com.br"},
        {"a@x.com; b@y.com ;c@z.com", "a@x.com,b@y.com,c@z.com"},
        {"a@x.com;", "a@x.com"},
        {"; a@x.com", "a@x.com"},
        {"a@x.com;; ;b@y.com", "a@x.com,b@y.com"},
        {";", ""},
        {"", ""},
        {"joao+loja@x.com.br", "joao+loja@x.com.br"},
        {"  joão.conceição@x.com  ", "joao.conceicao@x.com"},
        {"\"Zé\" <ze@x.com>", "Ze <ze@x.com>"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RetiraCaracteresEmail(c.entrada), c.esperado) << c.entrada;
}

// Cleaning is done once for all: every byte at either end of a text, beside a blank, and
// every pair of bytes, clean to a text that cleans to itself.
TEST(RetiraCaracteres, ACleanedTextCleansToItself) {
    for (int b = 1; b < 256; ++b) {
        const std::string c = caractere(static_cast<unsigned char>(b));
        for (const std::string& texto : {"a " + c, c + " a", " " + c + " ", c + ";" + c, "a;" + c + " ;b"}) {
            const std::string uma = RetiraCaracteres(texto);
            EXPECT_EQ(RetiraCaracteres(uma), uma) << "byte " << std::hex << b;
            const std::string email = RetiraCaracteresEmail(texto);
            EXPECT_EQ(RetiraCaracteresEmail(email), email) << "byte " << std::hex << b;
        }
    }
}

TEST(RetiraCaracteres, TextWithoutWindows1252FormIsRefused) {
    EXPECT_THROW(RetiraCaracteres("Tōkyō 東京"), base::EncodingError);
    EXPECT_THROW(RetiraCaracteresEmail("a@x.com;東京@y.com"), base::EncodingError);
}

} // namespace
