/*
 * Checks that contaCaracteres counts UTF-8 characters and that caracteres(text, start, count)
 * slices by zero-based character position. It returns what remains when count overruns, and empty
 * when start is at or past the end.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, CountsAndCutsByCharacterNotByByte) {
    EXPECT_EQ(base::contaCaracteres(""), 0u);
    EXPECT_EQ(base::contaCaracteres("Níveis"), 6u);
    EXPECT_EQ(base::contaCaracteres("Configurando Níveis de Acessos..."), 33u);

    EXPECT_EQ(base::caracteres("Configurando Níveis de Acessos..", 30, 3), "..");
    EXPECT_EQ(base::caracteres("Configurando Níveis de Acessos", 30, 3), "");
    EXPECT_EQ(base::caracteres("ação", 1, 2), "çã");
    EXPECT_EQ(base::caracteres("ação", 0, 1), "a");
    EXPECT_EQ(base::caracteres("ção", 0, 1), "ç");
    EXPECT_EQ(base::caracteres("abc", 5, 1), "");
    EXPECT_EQ(base::caracteres("abc", 1, 10), "bc");
}

} // namespace
