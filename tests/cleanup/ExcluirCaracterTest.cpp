/*
 * Drives the ExcluirCaracter window's confirm button against a demo database. ScriptedPrompts
 * records the messages the window shows, and the Tela callbacks record the busy flag, progress,
 * message pumping and closing. The tests cover declining, a full run that pumps messages every
 * fifty rows and then frees and closes the window, and a failing row that still frees and closes
 * it before ErroLimpeza reaches the caller. They also cover a second window that is refused while
 * the first is running.
 */
#include "cleanup/ExcluirCaracter.h"

#include "support/ClientesDoBanco.h"
#include "cleanup/ErroLimpeza.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

namespace {

using cleanup::ExcluirCaracter;
using testsupport::Shown;

const Shown Pergunta{Shown::Kind::Question, app::Icon::Question, "Confirmação.",
                     "Será retirado caracteres inválidos da tabela de cliente. Confirma?"};
const Shown Concluida =
    testsupport::message(app::Icon::Information, "Informação", "Concluída a retirada dos caracteres.");

// The window's logic on a demo database, with what it asks of the screen written down in order.
class ExcluirCaracterTest : public ::testing::Test {
protected:
    // The context's last callback collects the captions the window reports; ShowReportsTheCaption
    // checks them.
    app::ContextoJanela contexto() {
        return {*c, prompts, login, base::systemClock(),
                [this](const std::string& legenda) { mostradas.push_back(legenda); }};
    }

    // The step callbacks append to passos, so tests can check the order of busy, pump, free and
    // close steps. Progress goes into totais and ultimo instead.
    ExcluirCaracter::Tela tela(ExcluirCaracter& janela) {
        return {
            .ocupada = [this](bool sim) { passos.push_back(sim ? "ocupada" : "livre"); },
            .progresso =
                [this, &janela](std::int64_t total, std::int64_t atual) {
                    // Progress may only arrive while the window reports a run under way.
                    EXPECT_TRUE(janela.executando());
                    totais.insert(total);
                    // ultimo keeps the latest row, so each pump step is tagged with it and shows
                    // which row triggered the repaint.
                    ultimo = atual;
                    if (aCadaLinha)
                        aCadaLinha(atual);
                },
            .processaMensagens = [this] { passos.push_back("mensagens@" + std::to_string(ultimo)); },
            .fecha = [this] { passos.push_back("fecha"); },
        };
    }

    testsupport::TestDatabase banco;
    std::unique_ptr<db::Connection> c = banco.connect();
    testsupport::ScriptedPrompts prompts;
    app::LoginValues login;
    std::vector<std::string> mostradas;
    std::vector<std::string> passos;
    std::set<std::int64_t> totais;
    std::int64_t ultimo = 0;
    // Runs on every progress call and is used to act in the middle of a run.
    std::function<void(std::int64_t)> aCadaLinha;
};

TEST_F(ExcluirCaracterTest, ShowReportsTheCaption) {
    ExcluirCaracter janela(contexto());
    janela.FormShow();
    EXPECT_EQ(mostradas, std::vector<std::string>{"Retirar caracter inválido"});
}

TEST_F(ExcluirCaracterTest, NoChangesNothing) {
    const auto antes = limpezatest::leClientes(*c);
    ExcluirCaracter janela(contexto());
    janela.setTela(tela(janela));
    prompts.answerQuestion(false);
    janela.btConfirmarClick();
    EXPECT_EQ(prompts.shown(), std::vector<Shown>{Pergunta});
    // Declining calls no Tela callback and changes no customer row.
    EXPECT_TRUE(passos.empty());
    EXPECT_EQ(limpezatest::leClientes(*c), antes);
}

TEST_F(ExcluirCaracterTest, YesRunsRepaintsEveryFiftyRowsAndCloses) {
    for (int i = 0; i < 110; ++i)
        limpezatest::insereCliente(*c, "7" + std::to_string(1000000 + i),
                                   {"Conceição", "", "", "", "", "", "", "", ""});
    const auto n = static_cast<std::int64_t>(limpezatest::leClientes(*c).size());
    // More than 101 rows are needed so the run reaches the pump at row 101.
    ASSERT_GT(n, 101);

    ExcluirCaracter janela(contexto());
    janela.setTela(tela(janela));
    prompts.answerQuestion(true);
    janela.btConfirmarClick();

    EXPECT_EQ(prompts.shown(), (std::vector<Shown>{Pergunta, Concluida}));
    EXPECT_EQ(totais, std::set<std::int64_t>{n});
    EXPECT_EQ(ultimo, n);
    // With n above 101, pumps fall on rows 1, 51 and 101, which is every fifty rows starting from
    // the first.
    EXPECT_EQ(passos, (std::vector<std::string>{"ocupada", "mensagens@1", "mensagens@51", "mensagens@101",
                                                "livre", "fecha"}));
    EXPECT_FALSE(janela.executando());
    // Every inserted "Conceição" is stored without its accents, as "Conceicao".
    EXPECT_EQ(db::asInt(c->scalar("Select Count(*) From Cliente Where Nome = 'Conceicao'")), 110);
}

TEST_F(ExcluirCaracterTest, FailureClosesTheWindowAndReachesTheErrorDisplay) {
    c->execute("Create Exception E_CLIENTE_BLOQUEADO 'Cliente bloqueado'");
    // The trigger makes the update of customer 00000003 fail, so the run stops partway.
    c->execute("Create Trigger Cliente_Recusa For Cliente Active Before Update Position 5 As Begin "
               "If (New.CodCliente = '00000003') Then Exception E_CLIENTE_BLOQUEADO; End");
    ExcluirCaracter janela(contexto());
    janela.setTela(tela(janela));
    prompts.answerQuestion(true);
    EXPECT_THROW(janela.btConfirmarClick(), cleanup::ErroLimpeza);
    EXPECT_EQ(prompts.shown(), std::vector<Shown>{Pergunta}); // no completion message
    ASSERT_GE(passos.size(), 2u);
    EXPECT_EQ(passos.front(), "ocupada");
    // Whatever steps came before, the last two are freeing and closing, so the window is restored
    // even when the run fails.
    EXPECT_EQ(std::vector<std::string>(passos.end() - 2, passos.end()),
              (std::vector<std::string>{"livre", "fecha"}));
    EXPECT_FALSE(janela.executando());
}

// A run processes window messages, so a second cleanup window can be confirmed meanwhile: it is
// refused, and the first run goes on to its end.
TEST_F(ExcluirCaracterTest, SecondWindowIsRefusedWhileARunIsUnderWay) {
    ExcluirCaracter primeira(contexto());
    primeira.setTela(tela(primeira));
    ExcluirCaracter segunda(contexto());
    bool tentou = false;
    aCadaLinha = [&](std::int64_t atual) {
        // The hook tries the second window only at row 2, once, while the first run is still in
        // progress.
        if (atual != 2)
            return;
        tentou = true;
        segunda.btConfirmarClick(); // no question scripted: it must not even ask
    };
    prompts.answerQuestion(true);
    primeira.btConfirmarClick();

    EXPECT_TRUE(tentou);
    EXPECT_EQ(prompts.shown(),
              (std::vector<Shown>{
                  Pergunta,
                  testsupport::message(app::Icon::Warning, "Alerta",
                                       "Já existe uma retirada de caracteres inválidos em andamento. "
                                       "Aguarde o seu término."),
                  Concluida}));
    // The first run still completes and cleans customer 00000001.
    EXPECT_EQ(limpezatest::leClientes(*c).at("00000001")[0], "Jose DAvila Filho");

    // Once it has ended, the other window may run.
    prompts.clear();
    prompts.answerQuestion(true);
    segunda.btConfirmarClick();
    EXPECT_EQ(prompts.shown(), (std::vector<Shown>{Pergunta, Concluida}));
}

} // namespace
