/*
 * Tests TNivelAcesso, which pairs a window name (Form) with an access level, and TColNivelAcesso,
 * a list that keeps at most one entry per window. nivelDoTexto turns text into a level, and
 * moveParaFim adds an entry or moves an existing one to the end. buscaNivelAcesso looks a window
 * up, ignoring letter case for a to z.
 */
#include "login/TNivelAcesso.h"
#include "login/TColNivelAcesso.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace login::teste {
namespace {

TEST(TNivelAcesso, OnlyTheDigitsZeroToThreeAreLevels) {
    const std::vector<std::pair<std::string, int>> casos = {{"0", 0}, {"1", 1}, {"2", 2},  {"3", 3}, {"5", 0},
                                                            {"", 0},  {"A", 0}, {"31", 0}, {" 3", 0}};
    for (const auto& [texto, nivel] : casos)
        EXPECT_EQ(TNivelAcesso::nivelDoTexto(texto), nivel) << '"' << texto << '"';
}

// Renders each entry as "Form=Nivel" in list order.
std::vector<std::string> nomes(const TColNivelAcesso& lista) {
    std::vector<std::string> out;
    for (const TNivelAcesso& item : lista.itens())
        out.push_back(item.Form + "=" + std::to_string(item.Nivel));
    return out;
}

TEST(TColNivelAcesso, AnUnknownWindowGetsLevelZeroWithoutGrowingTheList) {
    TColNivelAcesso lista;
    lista.moveParaFim({3, "CONFIGURAÇÃO"});

    // An unknown window returns a level 0 entry carrying the name asked for, and the list stays at
    // one entry.
    const TNivelAcesso desconhecido = lista.buscaNivelAcesso("EXCLUSÃO DE ITENS");
    EXPECT_EQ(desconhecido.Nivel, 0);
    EXPECT_EQ(desconhecido.Form, "EXCLUSÃO DE ITENS");
    EXPECT_EQ(lista.itens().size(), 1u);

    // Letter case does not matter for a-z.
    EXPECT_EQ(lista.buscaNivelAcesso("configuraÇÃO").Nivel, 3);
    EXPECT_EQ(lista.buscaNivelAcesso("configuraÇÃO").Form, "CONFIGURAÇÃO");
}

TEST(TColNivelAcesso, SettingAWindowAgainMovesItsEntryLast) {
    TColNivelAcesso lista;
    lista.moveParaFim({3, "A"});
    lista.moveParaFim({1, "B"});
    lista.moveParaFim({2, "C"});
    // "a" matches "A", so that entry moves last with level 0. Here the new entry's name "a" is the
    // one kept.
    lista.moveParaFim({0, "a"});
    EXPECT_EQ(nomes(lista), (std::vector<std::string>{"B=1", "C=2", "a=0"}));
}

} // namespace
} // namespace login::teste
