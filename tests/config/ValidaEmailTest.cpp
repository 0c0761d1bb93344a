#include "config/ValidaEmail.h"

#include <gtest/gtest.h>

namespace config {
namespace {

TEST(ValidaEmail, TheAddressRule) {
    const std::pair<const char*, bool> casos[] = {
        {"a@b.com", true}, // one-letter local part, five-character domain
        {"nome.sobrenome+tag@mail.empresa.com.br", true},
        {"n_o-m.e@x-y.io", true},
        {"a@bc.co", true},   // two characters after the first dot
        {"a@b.c", false},    // domain of four characters... and one after the dot
        {"a@bc.d", false},   // a single character after the first dot
        {"a@bcdef", false},  // no dot
        {"@bcd.com", false}, // empty local part
        {"semarroba.com", false},
        {"a b@c.com", false}, // a blank anywhere
        {" a@b.com", false},
        {"a@b.com ", false},
        {"a@b@c.com", false},  // a second at sign
        {"ação@b.com", false}, // outside the allowed characters
        {"a;b@c.com", false},
        {"", false},
    };
    for (auto [texto, esperado] : casos)
        EXPECT_EQ(ValidaEmail(texto), esperado) << '"' << texto << '"';
}

TEST(SeparaEmailsCliente, SemicolonsBlanksQuotesAndEmptyItems) {
    using L = std::vector<std::string>;
    const std::pair<const char*, L> casos[] = {
        {"a@b.com; c@d.com", L{"a@b.com", "c@d.com"}},
        {"a@b.com;c@d.com", L{"a@b.com", "c@d.com"}},
        {"  a@b.com  ", L{"a@b.com"}},
        {"a@b.com;", L{"a@b.com", ""}}, // a final semicolon: an empty last item
        {"a@b.com;;c@d.com", L{"a@b.com", "", "c@d.com"}},
        {"a@b.com c@d.com", L{"a@b.com", "c@d.com"}}, // a blank separates too
        {"\"x y\"@b.com", L{"x y", "@b.com"}},        // a quoted item runs to its closing quote
        {"", L{}},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(SeparaEmailsCliente(texto), esperado) << '"' << texto << '"';
}

TEST(ApenasDigitos, WhatANumericFieldKeepsOfAPaste) {
    EXPECT_EQ(ApenasDigitos("1; DELETE FROM CLIENTE"), "1");
    EXPECT_EQ(ApenasDigitos("0587"), "0587");
    EXPECT_EQ(ApenasDigitos("abc"), "");
}

} // namespace
} // namespace config
