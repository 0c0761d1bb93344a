/*
 * Tests OrdenacaoMenu on an ItemMenuSimples tree and the change notices of ItemMenuSimples. The
 * fixture builds two submenus and an exit item. ordenaPorCaption sorts each submenu by caption,
 * ignoring '&' and case, and leaves the top level in place. registra and restaura put back the
 * order recorded earlier. The captions helper flattens the tree with two spaces of indent per
 * level for comparison.
 */
#include "login/OrdenacaoMenu.h"
#include "login/ItemMenuSimples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace login {
namespace {

std::vector<std::string> captions(ItemMenu& item) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < item.quantidadeFilhos(); ++i) {
        out.push_back(item.filho(i).caption());
        // The recursion adds two spaces per level, matching MenuDeTeste::captions.
        for (const std::string& neto : captions(item.filho(i)))
            out.push_back("  " + neto);
    }
    return out;
}

class OrdenacaoMenuTest : public ::testing::Test {
protected:
    OrdenacaoMenuTest() {
        ItemMenu& cadastros = raiz.insereFilho(0, "Cad", "&Cadastros", "", {});
        cadastros.insereFilho(0, "C1", "&Usuários", "A", {});
        cadastros.insereFilho(1, "C2", "filiais", "B", {});
        cadastros.insereFilho(2, "C3", "&Cidades", "C", {});
        ItemMenu& relatorios = raiz.insereFilho(1, "Rel", "&Relatórios", "", {});
        relatorios.insereFilho(0, "R1", "Vendas", "D", {});
        relatorios.insereFilho(1, "R2", "&Estoque", "E", {});
        raiz.insereFilho(2, "Sair", "Sair", "Sair", {});
    }
    ItemMenuSimples raiz{"MainMenu1", "", ""};
};

TEST_F(OrdenacaoMenuTest, SortsEverySubmenuByCaptionWithoutAmpersandOrCaseAndKeepsTheTopLevel) {
    OrdenacaoMenu::ordenaPorCaption(raiz);
    EXPECT_EQ(captions(raiz),
              (std::vector<std::string>{"&Cadastros", "  &Cidades", "  filiais", "  &Usuários", "&Relatórios",
                                        "  &Estoque", "  Vendas", "Sair"}));
}

TEST_F(OrdenacaoMenuTest, RestoresTheRecordedOrderAndLeavesNewerItemsInTheirPlace) {
    const auto original = captions(raiz);
    OrdenacaoMenu ordem;
    // The order must be recorded before sorting, because restaura brings back what registra saw.
    ordem.registra(raiz);
    OrdenacaoMenu::ordenaPorCaption(raiz);
    // an item made after the recording, put first (the personal menu)
    raiz.insereFilho(0, "", "M&eu Menu", "MeuMeu", {}).insereFilho(0, "", "Configuração", "Configuracao", {});
    ordem.restaura(raiz);
    auto esperado = original;
    esperado.insert(esperado.begin(), {"M&eu Menu", "  Configuração"});
    EXPECT_EQ(captions(raiz), esperado);
}

TEST(ItemMenuSimples, TellsEveryChangeBelowIt) {
    ItemMenuSimples raiz("MainMenu1", "", "");
    int mudancas = 0;
    raiz.setAlterado([&] { ++mudancas; });
    ItemMenu& filho = raiz.insereFilho(0, "", "A", "A", {});
    filho.insereFilho(0, "", "B", "B", {});
    filho.filho(0).setEnabled(false);
    raiz.insereFilho(1, "", "C", "C", {});
    raiz.moveFilho(1, 0);
    raiz.removeFilho(1);
    // Six changes for six calls, including the insert and the disable one level down and the move
    // and removal at the root.
    EXPECT_EQ(mudancas, 6);
    EXPECT_EQ(captions(raiz), (std::vector<std::string>{"C"}));
}

} // namespace
} // namespace login
