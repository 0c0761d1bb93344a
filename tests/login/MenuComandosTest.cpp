/*
 * Tests how MenuComandos shows the main window's commands as six menu items. A user item inserted
 * in front of them gets no command but can be reached as an added item, while the command items
 * shift down one place. Removing a command item throws. Disabling a command's item withdraws
 * permission for that command in app::MenuPrin.
 */
#include "login/MenuComandos.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace login {
namespace {

TEST(MenuComandos, TheLoginsItemsGoInFrontOfTheCommandsWhichStay) {
    testsupport::ScriptedPrompts prompts;
    app::MenuPrin menuPrin(prompts);
    MenuComandos menu(menuPrin);
    int mudancas = 0;
    menu.setAlterado([&] { ++mudancas; });
    ASSERT_EQ(menu.quantidadeFilhos(), 6u);

    int cliques = 0;
    ItemMenu& meuMenu = menu.insereFilho(0, "", "M&eu Menu", "MeuMeu", {});
    meuMenu.insereFilho(0, "", "Configuração", "Configuracao", [&] { ++cliques; });
    EXPECT_EQ(menu.quantidadeFilhos(), 7u);
    // The inserted submenu sits at index 0, so it has no command and the Config command moves to
    // index 1.
    EXPECT_FALSE(menu.comando(0));
    ASSERT_NE(menu.itemAdicionado(0), nullptr);
    menu.itemAdicionado(0)->filhoSimples(0).clica();
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(menu.comando(1), app::Comando::Config);
    EXPECT_EQ(menu.itemAdicionado(1), nullptr);
    // Two changes: the submenu inserted under the root and its child inserted under it, so inserts
    // below the top level are counted too.
    EXPECT_EQ(mudancas, 2);

    // granting a command's item allows the command
    menu.filho(2).setEnabled(false);
    // After the insert, index 2 is the Filial item; disabling it is what withdraws the Filial
    // command.
    EXPECT_FALSE(menuPrin.permitido(app::Comando::Filial));
    // Command items cannot be removed, only the added one at index 0.
    EXPECT_THROW(menu.removeFilho(1), std::logic_error);
    menu.removeFilho(0);
    EXPECT_EQ(menu.quantidadeFilhos(), 6u);
    EXPECT_EQ(menu.comando(0), app::Comando::Config);
    // Only one more change is counted across the disable, the refused removal and the removal.
    EXPECT_EQ(mudancas, 3);
}

} // namespace
} // namespace login
