/*
 * Tests NiveisAcesso, which applies one user's access rows to a menu tree when they log in. Each
 * call to entra reloads the system's access rows, builds a NiveisAcesso over the fixture's
 * connection, memory table, session, window and prompts, and runs PCarregaOpcoes on the given
 * menu. The results are read back from four places: the items left enabled, the FORM/NIVEL rows in
 * the memory table, the levels stored in the session, and what the window and prompts recorded.
 * The cases cover ordinary and full-access users, level values, hints that name several windows,
 * submenus, rejected items, the progress caption, main-window commands and a failing query.
 */
#include "login/NiveisAcesso.h"
#include "MenuDeTeste.h"
#include "base/ComContexto.h"
#include "db/Error.h"
#include "login/AcessosSistema.h"
#include "login/Erro.h"
#include "login/MenuComandos.h"
#include "support/Gravador.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace login::teste {
namespace {

using Linhas = std::vector<std::pair<std::string, std::string>>;
using Nomes = std::vector<std::string>;

class NiveisAcessoTest : public ::testing::Test {
protected:
    // banco_ is declared before conexao_, so the database exists when the connection is opened
    // here.
    NiveisAcessoTest() : conexao_(banco_.connect()) {}

    // The login of one user on the console's system, as the login window runs it.
    bool entra(const std::string& usuario, const std::string& alfa, ItemMenu& raiz,
               bool mostraProgresso = true) {
        // Reloaded on every call, so rows a test inserts before calling entra are seen.
        acessos_ = AcessosSistema::carrega(*conexao_, "INT");
        NiveisAcesso niveis(*conexao_, "INT", {usuario, alfa}, acessos_, tabela_, sessao_, tela_, prompts_);
        // Returns false when the menu holds an item whose levels cannot be recorded, as the test
        // on ending the program shows.
        return niveis.PCarregaOpcoes(mostraProgresso, raiz);
    }

    Linhas linhasDaTabela() {
        Linhas out;
        for (tabela_.first(); !tabela_.eof(); tabela_.next())
            out.emplace_back(tabela_.field("FORM").asString(), tabela_.field("NIVEL").asString());
        return out;
    }

    Linhas niveisDaSessao() const {
        Linhas out;
        // The session holds no level list before any login, and then this returns an empty list.
        if (sessao_.getNiveisAcesso())
            for (const TNivelAcesso& item : sessao_.getNiveisAcesso()->itens())
                out.emplace_back(item.Form, std::to_string(item.Nivel));
        return out;
    }

    testsupport::TestDatabase banco_;
    std::unique_ptr<db::Connection> conexao_;
    AcessosSistema acessos_;
    // NIVEL is one character wide, so each recorded level is a single character.
    app::MemTable tabela_{{{"FORM", 50}, {"NIVEL", 1}}};
    testsupport::ScriptedPrompts prompts_;
    TSessao sessao_;
    TelaDeTeste tela_{"Senha Inicial"};
};

TEST_F(NiveisAcessoTest, AnOrdinaryUserGetsTheItemsOfHisLevels) {
    testsupport::Gravador gravador(*conexao_);
    auto menu = menuDoConsole();
    entra("JOANA", "", *menu);

    // JOANA gets every item but Excluir; Sair is enabled too, though it has no row in the table
    // below.
    EXPECT_EQ(menu->habilitados(), (Nomes{"Config", "Filial", "Consulta", "Retcar", "Sair"}));
    EXPECT_TRUE(menu->enabled());
    // Only a to z are upper-cased.
    EXPECT_EQ(linhasDaTabela(), (Linhas{{"CONFIGURAçãO", "3"},
                                        {"FILIAIS PARA SINCRONIZAçãO", "3"},
                                        {"CONSULTA ITENS EXPORTADOS", "1"},
                                        {"RETIRAR CARACTERES INVáLIDOS", "2"}}));
    EXPECT_EQ(niveisDaSessao(), (Linhas{{"CONFIGURAçãO", "3"},
                                        {"FILIAIS PARA SINCRONIZAçãO", "3"},
                                        {"CONSULTA ITENS EXPORTADOS", "1"},
                                        {"RETIRAR CARACTERES INVáLIDOS", "2"}}));
    // A login that completes disables the window's entries.
    EXPECT_TRUE(tela_.entradasDesabilitadas);

    // The module-wide access is asked once, whatever the number of items.
    EXPECT_EQ(
        gravador.comecandoCom({"Select Coalesce"}),
        Nomes{"Select Coalesce(TipoAcesso,0) as TipoAcesso From AcessoModulo Where SistemaC =:PSistemaC \r\n"
              "                                             And Usuario  =:PUsuario                     "});
    EXPECT_EQ(gravador.comecandoCom({"select * from Acessos"}),
              Nomes{"select * from Acessos where SistemaC = :PSistema"});
}

TEST_F(NiveisAcessoTest, WhoGetsEveryItem) {
    struct Caso {
        std::string usuario, alfa;
        Nomes habilitados;
    };
    const Nomes todos = {"Config", "Filial", "Consulta", "Excluir", "Retcar", "Sair"};
    const std::vector<Caso> casos = {
        {"PRIMUS", "", todos},
        {"TUTOR", "", todos},
        {"SUPORTE", "73948", todos},
        {"GERENTE", "", todos},                          // TipoAcesso 1 for INT
        {"MARCOS", "", {"Consulta", "Excluir", "Sair"}}, // TipoAcesso 1 for another system only
        {"primus", "", {"Sair"}},                        // names are compared as typed
        {"CARLOS", "7394", todos},                       // his own rows grant everything
        {"NINGUEM", "", {"Sair"}},
    };
    for (const Caso& caso : casos) {
        auto menu = menuDoConsole();
        // The root starts disabled, so the check below shows whether the login enabled it.
        menu->setEnabled(false);
        // The memory table belongs to the fixture and would otherwise keep rows from the previous
        // case.
        tabela_.clear();
        entra(caso.usuario, caso.alfa, *menu);
        EXPECT_EQ(menu->habilitados(), caso.habilitados) << caso.usuario;
        // The exit item alone does not enable the menu.
        EXPECT_EQ(menu->enabled(), caso.habilitados.size() > 1) << caso.usuario;
        if (caso.habilitados == todos) {
            // Full access records five rows, every item but Sair; the fourth is Excluir at level
            // 3.
            ASSERT_EQ(linhasDaTabela().size(), 5u) << caso.usuario;
            EXPECT_EQ(linhasDaTabela()[3], (std::pair<std::string, std::string>{"EXCLUSãO DE ITENS", "3"}));
        }
    }
}

// ANA's empty and '0' levels grant nothing, '3' and '5' grant their items, and the FAT row is
// ignored because it belongs to another system.
TEST_F(NiveisAcessoTest, EmptyAndZeroLevelsGrantNothingAndAnyOtherCharacterGrantsTheItem) {
    auto fixture = banco_.connect();
    for (const char* valores :
         {"'ANA', 'INT', 'CONFIG', ''", "'ANA', 'INT', 'FILIAL', '0'", "'ANA', 'INT', 'CONSULTA', '3'",
          "'ANA', 'INT', 'EXCLUIR', '5'", "'ANA', 'FAT', 'RETCAR', '3'"})
        fixture->execute(
            std::string("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES (") + valores +
            ")");
    // A level from an earlier login is stored first, to show that the new login replaces the
    // session's list.
    sessao_.setNivelAcesso("3", "DE UM LOGIN ANTERIOR");
    auto menu = menuDoConsole();
    entra("ANA", "", *menu);

    EXPECT_EQ(menu->habilitados(), (Nomes{"Consulta", "Excluir", "Sair"}));
    EXPECT_EQ(linhasDaTabela(), (Linhas{{"CONSULTA ITENS EXPORTADOS", "3"}, {"EXCLUSãO DE ITENS", "5"}}));
    // "5" is no level 0 to 3: the session keeps 0, and nothing of the earlier login.
    EXPECT_EQ(niveisDaSessao(), (Linhas{{"CONSULTA ITENS EXPORTADOS", "3"}, {"EXCLUSãO DE ITENS", "0"}}));
}

// A hint is split on ';'. The cases show that every name but the last is always written to the
// table, the last only if it is not there yet, and the session keeps each name once. For "A;B;A"
// the table gets A and B, and the final A is skipped; for "A;A;B" it gets A, A and B.
TEST_F(NiveisAcessoTest, AHintNamesSeveralWindowsAndTheLastIsRecordedOnce) {
    struct Caso {
        std::vector<std::string> hints;
        Linhas tabela;
        Linhas sessao;
    };
    const std::vector<Caso> casos = {
        {{"A;B;A"}, {{"A", "3"}, {"B", "3"}}, {{"A", "3"}, {"B", "3"}}},
        {{"A;A;B"}, {{"A", "3"}, {"A", "3"}, {"B", "3"}}, {{"A", "3"}, {"B", "3"}}},
        {{"Janela um;b"}, {{"JANELA UM", "3"}, {"B", "3"}}, {{"JANELA UM", "3"}, {"B", "3"}}},
        // A second item opening the same window does not record it again...
        {{"A", "a"}, {{"A", "3"}}, {{"A", "3"}}},
        // ...unless it is not the last name of its hint.
        {{"B;A", "A;B"}, {{"B", "3"}, {"A", "3"}, {"A", "3"}}, {{"B", "3"}, {"A", "3"}}},
        {{"A;"}, {{"A", "3"}}, {{"A", "3"}}},
    };
    for (const Caso& caso : casos) {
        MenuDeTeste raiz("MainMenu1", "", "");
        for (std::size_t i = 0; i < caso.hints.size(); ++i)
            raiz.adiciona("Item" + std::to_string(i), "Item", caso.hints[i]);
        tabela_.clear();
        // PRIMUS has full access, so every item is granted at level 3; the progress text is off.
        entra("PRIMUS", "", raiz, false);
        EXPECT_EQ(linhasDaTabela(), caso.tabela) << caso.hints.front();
        EXPECT_EQ(niveisDaSessao(), caso.sessao) << caso.hints.front();
    }
}

// Arquivo is enabled by Config; Mais stays disabled because Excluir has level 0, and Outros
// because Sair is all it holds.
TEST_F(NiveisAcessoTest, ASubmenuIsEnabledExactlyWhenAnItemBelowIsGranted) {
    MenuDeTeste raiz("MainMenu1", "", "");
    MenuDeTeste& arquivo = raiz.adiciona("Arquivo", "Arquivo", "");
    arquivo.adiciona("Config", "Configuração", "Configuração");
    arquivo.adiciona("N1", "-", ""); // a separator needs no hint
    MenuDeTeste& mais = arquivo.adiciona("Mais", "Mais", "");
    mais.adiciona("Excluir", "Exclusão de Itens", "Exclusão de Itens");
    MenuDeTeste& outros = raiz.adiciona("Outros", "Outros", "");
    outros.adiciona("Excluir", "Exclusão de Itens", "Exclusão de Itens");
    outros.adiciona("Sair", "Sair", "Sair");

    entra("JOANA", "", raiz);

    // JOANA has CONFIG 3 and EXCLUIR 0; "Sair" is enabled without a level, but enables nothing above.
    EXPECT_EQ(raiz.habilitados(), (Nomes{"Arquivo", "Config", "Sair"}));
    EXPECT_TRUE(raiz.enabled());
}

// A name longer than 8 characters, here nine in "Configura", or an empty hint makes the login fail
// with an error message that shows the name in upper case.
TEST_F(NiveisAcessoTest, AMenuTheLevelsCannotBeGrantedForEndsTheProgram) {
    struct Caso {
        std::string nome, caption, hint, texto;
    };
    const std::vector<Caso> casos = {
        {"Configura", "Configuração", "Configuração",
         "O item de menu CONFIGURA: Configuração possui mais de 8 caracteres.\r\n"
         "Altere esse item para iniciar o sistema."},
        {"Config", "Configuração", "",
         "O item de menu CONFIG: Configuração Está sem o hint definido.\r\n"
         " Preencha o campo hint com o nome do form."},
    };
    for (const Caso& caso : casos) {
        MenuDeTeste raiz("MainMenu1", "", "");
        raiz.adiciona(caso.nome, caso.caption, caso.hint);
        prompts_.clear();
        // Whether an item is rejected is checked only while levels are being granted.
        EXPECT_FALSE(entra("PRIMUS", "", raiz)) << caso.nome;
        EXPECT_EQ(prompts_.shown(), std::vector<testsupport::Shown>{
                                        testsupport::message(app::Icon::Error, "Informação", caso.texto)});

        // Without a level the item is never looked at.
        MenuDeTeste semNivel("MainMenu1", "", "");
        semNivel.adiciona(caso.nome, caso.caption, caso.hint);
        prompts_.clear();
        EXPECT_TRUE(entra("NINGUEM", "", semNivel)) << caso.nome;
        EXPECT_TRUE(prompts_.shown().empty());
    }
}

// The first caption has three dots; each later one steps through zero to three dots, five captions
// and five message-processing calls in all for JOANA's four granted items.
TEST_F(NiveisAcessoTest, TheCaptionCountsDotsOnePerGrantedItem) {
    auto menu = menuDoConsole();
    entra("JOANA", "", *menu);
    EXPECT_EQ(tela_.legendas, (Nomes{"Configurando Níveis de Acessos...", "Configurando Níveis de Acessos",
                                     "Configurando Níveis de Acessos.", "Configurando Níveis de Acessos..",
                                     "Configurando Níveis de Acessos..."}));
    EXPECT_EQ(tela_.processamentos, 5);

    // Full-access users get no progress text: the animation starts from the login's caption.
    TelaDeTeste outra("Senha Inicial");
    acessos_ = AcessosSistema::carrega(*conexao_, "INT");
    auto menuPrimus = menuDoConsole();
    NiveisAcesso(*conexao_, "INT", {"PRIMUS", ""}, acessos_, tabela_, sessao_, outra, prompts_)
        .PCarregaOpcoes(false, *menuPrimus);
    // Six captions for the console's six items, with dots running 1, 2, 3, 0, 1, 2.
    EXPECT_EQ(outra.legendas, (Nomes{"Configurando Níveis de Acessos.", "Configurando Níveis de Acessos..",
                                     "Configurando Níveis de Acessos...", "Configurando Níveis de Acessos",
                                     "Configurando Níveis de Acessos.", "Configurando Níveis de Acessos.."}));
}

// With MenuComandos as the root, enabling an item permits its command in MenuPrin.
TEST_F(NiveisAcessoTest, TheMainWindowsCommandsFollowTheLevels) {
    app::MenuPrin menuPrin(prompts_);
    MenuComandos menu(menuPrin);
    entra("MARCOS", "", menu);

    // MARCOS has CONSULTA and EXCLUIR only.
    const std::vector<std::pair<app::Comando, bool>> esperados = {
        {app::Comando::Config, false}, {app::Comando::Filial, false}, {app::Comando::Consulta, true},
        {app::Comando::Excluir, true}, {app::Comando::Retcar, false}, {app::Comando::Sair, true}};
    for (const auto& [comando, permitido] : esperados)
        EXPECT_EQ(menuPrin.permitido(comando), permitido) << app::definicao(comando).item;
    EXPECT_EQ(linhasDaTabela(), (Linhas{{"CONSULTA ITENS EXPORTADOS", "3"}, {"EXCLUSãO DE ITENS", "3"}}));
}

// Dropping AcessoModulo makes the first query fail before the session, table, menu or window is
// touched.
TEST_F(NiveisAcessoTest, AMissingModuleTableFailsBeforeAnythingChanges) {
    banco_.connect()->execute("DROP TABLE ACESSOMODULO");
    sessao_.setNivelAcesso("3", "CONFIGURAçãO");
    auto menu = menuDoConsole();
    try {
        entra("JOANA", "", *menu);
        FAIL() << "no error";
    } catch (const Erro& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith(
                                  "Falha ao buscar o acesso do usuário \"JOANA\" ao sistema \"INT\".\r\n"));
        // The db::Error is kept as the cause of the login Erro.
        EXPECT_TRUE(base::causa<db::Error>(e));
    }
    EXPECT_EQ(niveisDaSessao(), (Linhas{{"CONFIGURAçãO", "3"}}));
    EXPECT_TRUE(tabela_.isEmpty());
    EXPECT_EQ(menu->habilitados().size(), 6u);
    EXPECT_FALSE(tela_.entradasDesabilitadas);
}

} // namespace
} // namespace login::teste
