/*
 * Tests the purge that deletes items already synchronised up to a chosen day, along with their
 * per-machine delivery rows. It is exercised both through the free functions
 * ContaItensSincronizados and ExcluiItensSincronizados and through the EliminDados window's
 * BtOkClick. The fixture builds a BancoExports database, sends the window's cursor and caption
 * callbacks into vectors, and casos() seeds one item for each rule of the purge, judged against
 * 10/03/2024. The tests then check which rows stay, the counts, the prompts, the caption and
 * cursor sequences, the date field and that no transaction is left open, across confirmed,
 * declined, invalid, failing, locked and repeated runs.
 */
#include "exportlog/EliminDados.h"

#include "BancoExports.h"
#include "exportlog/ExclusaoItens.h"
#include "support/ItensEntregues.h"

#include <gtest/gtest.h>

namespace exportlog {
namespace {

using exportlogtest::BancoExports;
using exportlogtest::Gravador;
using testsupport::Shown;
using Linhas = std::vector<std::string>;

// The window under test shares its database with the fixture, so every check reads the rows the
// window's own connection changed.
class EliminDadosTest : public ::testing::Test {
protected:
    EliminDadosTest() {
        // Each wait-cursor change is stored in order, so a run that turns it on and back off
        // records exactly {true, false}.
        janela.cursorEspera = [this](bool espera) { cursor.push_back(espera); };
        // The caption is read after each change is announced, which yields the sequence of
        // captions a run went through.
        janela.legendaMudou = [this] { legendas.push_back(janela.Caption); };
    }

    // Every case of the purge, for the day 10/03/2024.
    void casos() {
        // Item 1 has only "S" rows, all dated before the day, so it is deleted.
        banco.item(1, "CLIENTE"); // "S" on two machines before the day: goes with both rows
        banco.entrega(1, "01", "S", "05.03.2024 10:00");
        banco.entrega(1, "02", "S", "06.03.2024 10:00");
        // One "N" row keeps the item, whatever its date.
        banco.item(2, "CLIENTE"); // "S" on one machine, still "N" on another: stays
        banco.entrega(2, "01", "S", "05.03.2024 10:00");
        banco.entrega(2, "02", "N", "06.03.2024 10:00");
        // Item 3's only row falls after the day, so nothing at or before the day qualifies it.
        banco.item(3, "CLIENTE"); // delivered only after the day: stays
        banco.entrega(3, "01", "S", "11.03.2024 10:00");
        // The row after the day is ignored by both date-limited counts, and it is not "N".
        banco.item(4, "CLIENTE"); // "S" before the day and "S" after it: goes with both rows
        banco.entrega(4, "01", "S", "05.03.2024 10:00");
        banco.entrega(4, "02", "S", "12.03.2024 10:00");
        // Item 5's 10:00 row is later than the limit of 10/03/2024 00:00, so it stays.
        banco.item(5, "CLIENTE"); // delivered during the day itself, after its 00:00: stays
        banco.entrega(5, "01", "S", "10.03.2024 10:00");
        banco.item(6, "CLIENTE"); // never delivered: stays
        banco.item(7, "CLIENTE"); // "S" before the day, "N" after it: stays
        banco.entrega(7, "01", "S", "05.03.2024 10:00");
        banco.entrega(7, "02", "N", "15.03.2024 10:00");
        // Item 8's row falls exactly on the limit, and the comparison is <=, so it goes.
        banco.item(8, "CLIENTE"); // delivered at the day's 00:00: goes
        banco.entrega(8, "01", "S", "10.03.2024 00:00");
        // Order 99 has no item row; the second statement removes its rows whatever their Atualizou
        // value.
        banco.entrega(99, "01", "S", "01.01.2024 10:00"); // rows whose item went long ago: go
        banco.entrega(99, "02", "N", "01.01.2024 10:00");
    }

    const Linhas itensQueFicam{"2", "3", "5", "6", "7"};
    // Each entry is item|machine, matching the rows seeded in casos().
    const Linhas entregasQueFicam{"2|01", "2|02", "3|01", "5|01", "7|01", "7|02"};
    // Every seeded item; order 99 never had one.
    const Linhas itensAntes{"1", "2", "3", "4", "5", "6", "7", "8"};

    // Builds the expected warning, as the window shows it under the "Alerta" title.
    Shown alerta(std::string_view texto) { return testsupport::message(app::Icon::Warning, "Alerta", texto); }

    BancoExports banco;
    EliminDados janela{banco.contexto()};
    std::vector<bool> cursor;
    Linhas legendas;
};

TEST_F(EliminDadosTest, PurgesWhatEveryMachineReceivedUpToTheDayAndTheOrphanedRows) {
    casos();
    // Items 1, 4 and 8 qualify, giving 3. Their rows number 2 + 2 + 1, and order 99 adds 2
    // orphaned rows, giving 7.
    EXPECT_EQ(ContaItensSincronizados(
                  banco.cn, base::Data{std::chrono::year(2024), std::chrono::month(3), std::chrono::day(10)}),
              (ContagemExclusao{3, 7}));
    EXPECT_EQ(banco.ordens(), itensAntes); // counting deleted nothing

    // A two-digit year with trailing blanks is accepted and read as 10/03/2024, as the question
    // text below shows.
    janela.DataFim.texto = "10/03/24  ";
    banco.prompts.answerQuestion(true);
    EXPECT_TRUE(janela.BtOkClick());

    EXPECT_EQ(banco.ordens(), itensQueFicam);
    EXPECT_EQ(banco.entregas(), entregasQueFicam);
    // After a purge, contagem() reports what was actually deleted, which here equals the earlier
    // count.
    EXPECT_EQ(janela.contagem(), (ContagemExclusao{3, 7}));
    EXPECT_EQ(banco.prompts.shown(),
              (std::vector<Shown>{
                  {Shown::Kind::Question, app::Icon::Question, "Confirmação",
                   "Confirma a exclusão dos itens já sincronizados até 10/03/2024 ?"},
                  testsupport::message(app::Icon::Information, "Informação", "Concluído."),
              }));
    EXPECT_EQ(legendas, (Linhas{"Excluindo...", "Dados Excluídos..."}));
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    // A successful purge empties the date field; a failed one keeps it, as the failure test
    // checks.
    EXPECT_TRUE(janela.DataFim.vazio());
    // Both deletes ran in one transaction that was committed, leaving none open.
    EXPECT_FALSE(banco.cn.inTransaction());
}

// On an empty database, checks the exact statement texts with their CRLF breaks and three separate
// date parameters. An item goes only when some row lies at or before the date, no row is 'N' at
// any date, and its 'S' rows up to the date equal all its rows up to the date.
TEST_F(EliminDadosTest, SendsBothStatementsAsTheyStand) {
    // Gravador records each statement text sent on banco.cn.
    Gravador gravador(banco.cn);
    ContagemExclusao contagem = ExcluiItensSincronizados(
        banco.cn, base::Data{std::chrono::year(2024), std::chrono::month(3), std::chrono::day(10)});
    EXPECT_EQ(contagem, (ContagemExclusao{0, 0}));
    EXPECT_EQ(gravador.textos(),
              (Linhas{"Delete From MvIntegGeral\r\n"
                      "Where Exists ( select integmaquina.ordem\r\n"
                      "      From IntegMaquina Where MvIntegGeral.ordem = IntegMaquina.ordem\r\n"
                      "       And IntegMaquina.dataatual <= :PData1)\r\n"
                      "And\r\n"
                      "      Not Exists (Select * From IntegMaquina\r\n"
                      "      Where IntegMaquina.Ordem = MvIntegGeral.Ordem And\r\n"
                      "           IntegMaquina.Atualizou = 'N')\r\n"
                      "And (\r\n"
                      "   ( Select count(*) From IntegMaquina\r\n"
                      "      Where IntegMaquina.Atualizou = 'S'\r\n"
                      "     And IntegMaquina.Ordem = MvIntegGeral.Ordem\r\n"
                      "     And IntegMaquina.dataatual <= :PData2 )\r\n"
                      "=\r\n"
                      "  ( Select Count(*) From IntegMaquina\r\n"
                      "   Where IntegMaquina.Ordem = MvIntegGeral.Ordem\r\n"
                      "     And integmaquina.dataatual <= :PData3 ) )\r\n",
                      "Delete From IntegMaquina\r\n"
                      "Where Not Exists ( Select Ordem\r\n"
                      "From MvIntegGeral Where MvIntegGeral.Ordem = IntegMaquina.Ordem )"}));
}

// With a date earlier than every delivery, no item qualifies, yet the second statement still
// removes the two rows of order 99, giving {0, 2}.
TEST_F(EliminDadosTest, OrphanedRowsGoEvenWhenNoItemQualifies) {
    casos();
    janela.DataFim.texto = "01/01/2000";
    banco.prompts.answerQuestion(true);
    EXPECT_TRUE(janela.BtOkClick());
    EXPECT_EQ(banco.ordens(), itensAntes);
    EXPECT_EQ(janela.contagem(), (ContagemExclusao{0, 2}));
    EXPECT_EQ(banco.linhas("SELECT COUNT(*) FROM INTEGMAQUINA WHERE ORDEM = 99"), Linhas{"0"});
}

// Declining the question leaves the caption, the date and the data as they were; the cursor is
// still turned on and off around the question.
TEST_F(EliminDadosTest, NoAnswerAndAWrongDateChangeNothing) {
    casos();
    banco.prompts.answerQuestion(false);
    janela.DataFim.texto = "10/03/2024";
    EXPECT_FALSE(janela.BtOkClick());
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    EXPECT_TRUE(legendas.empty());
    EXPECT_EQ(janela.Caption, "Exclusão de Itens");
    EXPECT_EQ(janela.DataFim.texto, "10/03/2024");

    banco.prompts.clear();
    janela.DataFim.esvazia();
    // An empty field, then an impossible date, each draw a warning. The invalid-date text ends
    // with two blanks.
    EXPECT_FALSE(janela.BtOkClick());
    janela.DataFim.texto = "31/02/2024";
    EXPECT_FALSE(janela.BtOkClick());
    EXPECT_EQ(banco.prompts.shown(),
              (std::vector<Shown>{alerta("Data não pode ficar em branco."), alerta("Data inválida.  ")}));
    // Only the declined run touched the cursor; the two validation failures never reached the
    // question.
    EXPECT_EQ(cursor.size(), 2u); // no question was asked for them
    EXPECT_EQ(banco.ordens(), itensAntes);
    // The 13 rows are every entrega call in casos(), including the two for order 99.
    EXPECT_EQ(banco.linhas("SELECT COUNT(*) FROM INTEGMAQUINA"), Linhas{"13"});
}

TEST_F(EliminDadosTest, AFailureUndoesTheWholePurgeAndKeepsTheDate) {
    casos();
    // The second statement fails after the first has deleted its items.
    banco.executa("CREATE EXCEPTION E_RECUSADO 'entrega 99 protegida';"
                  "SET TERM ^; CREATE TRIGGER INTEGMAQUINA_PROTEGE FOR INTEGMAQUINA BEFORE DELETE AS BEGIN "
                  "IF (OLD.ORDEM = 99) THEN EXCEPTION E_RECUSADO; END^ SET TERM ;^");
    janela.DataFim.texto = "10/03/2024";
    banco.prompts.answerQuestion(true);
    EXPECT_FALSE(janela.BtOkClick());

    // The rollback restores the deleted items as well as all 13 rows.
    EXPECT_EQ(banco.ordens(), itensAntes);
    EXPECT_EQ(banco.linhas("SELECT COUNT(*) FROM INTEGMAQUINA"), Linhas{"13"});
    ASSERT_EQ(banco.prompts.shown().size(), 2u);
    const Shown& erro = banco.prompts.shown()[1];
    EXPECT_EQ(erro.icon, app::Icon::Warning);
    // The warning starts with its fixed prefix and a carriage return, followed by the engine's
    // exception text.
    EXPECT_EQ(erro.text.rfind("Ocorreu um erro ao apagar os dados:\r", 0), 0u) << erro.text;
    EXPECT_NE(erro.text.find("entrega 99 protegida"), std::string::npos) << erro.text;
    EXPECT_EQ(legendas, (Linhas{"Excluindo...", "ERRO..."}));
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(janela.DataFim.texto, "10/03/2024");
    EXPECT_FALSE(banco.cn.inTransaction());
}

TEST_F(EliminDadosTest, RowsHeldByAnotherConnectionFailThePurgeInsteadOfHangingIt) {
    casos();
    // The other connection's open update holds a lock on order 99's rows, which the second delete
    // needs.
    auto outra = banco.banco.connect();
    outra->startTransaction();
    outra->execute("UPDATE INTEGMAQUINA SET ATUALIZOU = 'S' WHERE ORDEM = 99");

    // With this wait set, the purge reports the lock as an error instead of hanging.
    janela.setEsperaBloqueio(1);
    janela.DataFim.texto = "10/03/2024";
    banco.prompts.answerQuestion(true);
    EXPECT_FALSE(janela.BtOkClick());
    EXPECT_EQ(banco.ordens(), itensAntes);
    EXPECT_EQ(legendas.back(), "ERRO...");
    EXPECT_EQ(banco.prompts.shown().back().text.rfind("Ocorreu um erro ao apagar os dados:\r", 0), 0u);
    EXPECT_NE(banco.prompts.shown().back().text.find("A tabela INTEGMAQUINA está em uso por outra conexão"),
              std::string::npos)
        << banco.prompts.shown().back().text;

    // Once the other connection lets go, the same window purges.
    outra->rollback();
    banco.prompts.answerQuestion(true);
    EXPECT_TRUE(janela.BtOkClick());
    EXPECT_EQ(banco.ordens(), itensQueFicam);
    EXPECT_EQ(banco.entregas(), entregasQueFicam);
}

// Nobody collects what a purge deleted before a reader meets it: the window hands the collection
// to the console, to run beside it, when the purge deleted something.
TEST_F(EliminDadosTest, HandsTheCollectionOfWhatItDeletedToTheConsole) {
    // 300 items delivered before the day, all of which the first purge deletes.
    testsupport::insereItensEntregues(banco.cn, 300, "05.03.2024 10:00");
    std::vector<std::unique_ptr<db::BackgroundWork>> mantidos;
    auto contexto = banco.contexto();
    // Background work handed over is kept here instead of going to a console.
    contexto.mantemEmSegundoPlano = [&](std::unique_ptr<db::BackgroundWork> t) { mantidos.push_back(std::move(t)); };
    EliminDados comConsole{contexto};
    for (int vez = 0; vez < 2; ++vez) { // the second purge finds nothing left to delete
        comConsole.DataFim.texto = "10/03/24";
        banco.prompts.answerQuestion(true);
        ASSERT_TRUE(comConsole.BtOkClick());
    }
    // The second purge deleted nothing, and handed nothing over.
    EXPECT_EQ(comConsole.contagem(), (ContagemExclusao{0, 0}));
    ASSERT_EQ(mantidos.size(), 1u);
    // The collection finishes, and wait() yields no value.
    EXPECT_EQ(mantidos.front()->wait(), std::nullopt);
    // Destroying the work before the count makes sure it has let go of the database.
    mantidos.clear();
    // After the collection, a read meets fewer than 20 dead record versions, out of the 300-plus
    // deleted items.
    EXPECT_LT(testsupport::versoesMortasAoLer(banco.banco), 20);
}

} // namespace
} // namespace exportlog
