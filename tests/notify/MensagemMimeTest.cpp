/*
 * Unit checks of the message helpers: recognising webmail domains and provider host names,
 * splitting recipient lists, converting UTF-8 to Latin-1, and building the MIME text. The MIME
 * check feeds a recipient that carries a CRLF and an extra header. It expects the line break
 * removed, Latin-1 quoted-printable encoding, and no line longer than 76 characters.
 */
#include "notify/MensagemMime.h"
#include "notify/ContaSmtp.h"
#include "notify/TEnvioEmailOffline.h"

#include <gtest/gtest.h>

namespace notify {
namespace {

TEST(ContaMicrosoft, TheBrazilianDomainsAndWhatTheirListContains) {
    // The domain is looked up as a substring of a fixed list, so a shorter domain contained in a
    // listed one matches, a name without an at sign is searched whole, and an empty name matches
    // nothing.
    const std::pair<const char*, bool> casos[] = {
        {"fulano@hotmail.com.br", true},
        {"fulano@outlook.com.br", true},
        {"fulano@live.com.br", true},
        {"fulano@live.com", true}, // contained in "@live.com.br"
        {"fulano@hotmail.com", true},
        {"fulano@gmail.com", false},
        {"fulano@hotmail.com.br.x", false},
        {"hotmail", true}, // no at sign: the whole name is looked for
        {"fulano", false},
        {"", false},
    };
    for (auto [usuario, esperado] : casos)
        EXPECT_EQ(TEnvioEmailOffline::ContaMicrosoft(usuario), esperado) << usuario;
}

TEST(ServidorMicrosoft, HotmailOrOutlookInTheHostNameWithTheirLetterCase) {
    EXPECT_TRUE(TEnvioEmailOffline::ServidorMicrosoft("smtp-mail.outlook.com"));
    EXPECT_TRUE(TEnvioEmailOffline::ServidorMicrosoft("smtp.hotmail.com"));
    // Matching is case-sensitive, so an upper-case host name is not recognised.
    EXPECT_FALSE(TEnvioEmailOffline::ServidorMicrosoft("SMTP.OUTLOOK.COM"));
    EXPECT_FALSE(TEnvioEmailOffline::ServidorMicrosoft("smtp.gmail.com"));
}

TEST(SeparaEnderecos, SemicolonsAndCommasTrimmedAndEmptyItemsLeftOut) {
    EXPECT_EQ(separaEnderecos("a@x.com; b@y.com,c@z.com ;; "),
              (std::vector<std::string>{"a@x.com", "b@y.com", "c@z.com"}));
    EXPECT_TRUE(separaEnderecos("").empty());
    EXPECT_TRUE(separaEnderecos(" ; ").empty());
}

TEST(ParaLatin1, AccentsKeptAndWhatLatin1HasNotBecomesAQuestionMark) {
    EXPECT_EQ(paraLatin1("Descrição É"), "Descri\xE7\xE3o \xC9");
    EXPECT_EQ(paraLatin1("R$ 5 € — ok"), "R$ 5 ? ? ok");
    EXPECT_EQ(paraLatin1("a\xFF"
                         "b"),
              "a?b"); // not UTF-8
}

TEST(MontaMensagemMime, PlainTextLatin1QuotedPrintableWithoutHeaderInjection) {
    MensagemEmail m{"Quorvan Off-Line",
                    "de@x.com",
                    {"a@x.com", "b@x.com\r\nBcc: c@x.com"},
                    "Assunto",
                    {"Descrição = " + std::string(100, 'x'), "fim "}};
    const auto texto = montaMensagemMime(m, std::chrono::system_clock::now());
    EXPECT_NE(texto.find("From: \"Quorvan Off-Line\" <de@x.com>\r\n"), std::string::npos);
    EXPECT_NE(texto.find("To: a@x.com, b@x.comBcc: c@x.com\r\n"), std::string::npos);
    EXPECT_EQ(texto.find("\r\nBcc:"), std::string::npos);
    EXPECT_NE(texto.find("Content-Type: text/plain; charset=ISO-8859-1\r\n"), std::string::npos);
    EXPECT_NE(texto.find("Content-Transfer-Encoding: quoted-printable\r\n"), std::string::npos);
    // An equals sign in the text is itself escaped, as =3D, and the 100 x's force soft line breaks
    // that the loop below bounds at 76 characters.
    EXPECT_NE(texto.find("Descri=E7=E3o =3D xxx"), std::string::npos);
    EXPECT_NE(texto.find("fim=20\r\n"), std::string::npos); // a blank at the end of a line survives
    for (std::size_t inicio = 0, fim; (fim = texto.find("\r\n", inicio)) != std::string::npos;
         inicio = fim + 2)
        EXPECT_LE(fim - inicio, 76u);
}

} // namespace
} // namespace notify
