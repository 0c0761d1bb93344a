/*
 * Runs the export-log commands list, show and purge over a BancoExports that holds two items,
 * their deliveries per branch code, and one delivery whose item does not exist. Dates are given as
 * dd/mm/aaaa. list prints one tab-separated line per item with ORDEM, action, table and key
 * fields. purge only counts unless it is told to delete.
 */
#include "cli/ExportsCommand.h"

#include "exportlog/BancoExports.h"
#include "support/ItensEntregues.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using exportlog::Filtro;

class ExportsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Item 2 has one delivery marked S and one marked N, so it counts as not exported; both of
        // item 1's deliveries are marked S.
        banco.item(2, "CLIENTE", {"10", "A"}, "A");
        banco.entrega(2, "01", "S", "05.03.2024 10:00");
        banco.entrega(2, "02", "N", "09.03.2024 08:15:30");
        banco.item(1, "PRODUTO", {"7"});
        banco.entrega(1, "01", "S", "06.03.2024 10:00");
        banco.entrega(1, "02", "S", "07.03.2024 10:00");
        banco.entrega(99, "01", "S", "01.01.2024 10:00"); // orphaned
    }

    exportlogtest::BancoExports banco;
    std::ostringstream out, err;
};

TEST_F(ExportsCommandTest, ListsTheItemsOfThePeriodOneLineEach) {
    EXPECT_EQ(cli::runExportsList(banco.cn, "05/03/2024", "09/03/2024", Filtro::Todos, out, err), 0);
    // Items come in ORDEM order. Item 1, created with no fourth argument, lists as I. Each key
    // field is followed by "#", so {"10", "A"} prints as 10#A#.
    EXPECT_EQ(out.str(), "1\tI\tPRODUTO\t7#\n2\tA\tCLIENTE\t10#A#\n");
    EXPECT_EQ(err.str(), "");

    std::ostringstream naoExportados, nada;
    // Blank dates leave the period open at both ends.
    EXPECT_EQ(cli::runExportsList(banco.cn, "", "", Filtro::NaoExportados, naoExportados, err), 0);
    EXPECT_EQ(naoExportados.str(), "2\tA\tCLIENTE\t10#A#\n");
    // A start date after every delivery prints nothing to the output, puts a message on the error
    // stream and still exits 0.
    EXPECT_EQ(cli::runExportsList(banco.cn, "10/03/2024", "", Filtro::Todos, nada, err), 0);
    EXPECT_EQ(nada.str(), "");
    EXPECT_EQ(err.str(), "Não foi encontrado nenhum item com esses critérios.\n");
}

TEST_F(ExportsCommandTest, RefusesDatesWithTheBrowsersMessages) {
    struct Caso {
        std::string de, ate, mensagem;
    };
    // The last case shows that a malformed period prints three lines: the period notice, the raw
    // text, then the start-date error.
    for (const auto& c : std::vector<Caso>{
             {"11/03/2024", "10/03/2024", "Data inicial não pode ser maior que data final.\n"},
             {"1a/03/2024", "10/03/2024", "Data inicial inválida.\n"},
             {"01/03/2024", "32/03/2024", "Data final inválida.\n"},
             {"05/03/2 24", "10/03/2024", "Período inválido.\n05/03/2 24\nData inicial inválida.\n"},
         }) {
        std::ostringstream saida, erro;
        EXPECT_EQ(cli::runExportsList(banco.cn, c.de, c.ate, Filtro::Todos, saida, erro), 1) << c.de;
        EXPECT_EQ(erro.str(), c.mensagem);
        EXPECT_EQ(saida.str(), "");
    }
}

TEST_F(ExportsCommandTest, ShowsTheDeliveriesOfAnItemWithTheirDates) {
    EXPECT_EQ(cli::runExportsShow(banco.cn, "2", Filtro::Todos, out, err), 0);
    // Dates come back as dd/mm/aaaa hh:mm:ss, with seconds of 00 when they were stored without
    // them.
    EXPECT_EQ(out.str(), "01\tS\t05/03/2024 10:00:00\n02\tN\t09/03/2024 08:15:30\n");
    std::ostringstream exportados;
    EXPECT_EQ(cli::runExportsShow(banco.cn, "2", Filtro::Exportados, exportados, err), 0);
    EXPECT_EQ(exportados.str(), "01\tS\t05/03/2024 10:00:00\n");
    EXPECT_EQ(cli::runExportsShow(banco.cn, "2x", Filtro::Todos, out, err), 1);
    EXPECT_EQ(err.str(), "ORDEM inválida: 2x\n");
}

TEST_F(ExportsCommandTest, PurgeCountsFirstAndDeletesOnlyWhenTold) {
    EXPECT_EQ(cli::runPurge(banco.cn, "10/03/2024", false, out, err), 0);
    // Up to 10/03 the purge takes item 1, whose deliveries are all S, plus three deliveries: item
    // 1's two and the orphan's one. Item 2 keeps both of its deliveries.
    EXPECT_EQ(out.str(), "Até 10/03/2024: 1 itens e 3 entregas seriam excluídos. Use --sim para excluir.\n");
    EXPECT_EQ(banco.ordens(), (std::vector<std::string>{"1", "2"}));

    std::ostringstream feito;
    EXPECT_EQ(cli::runPurge(banco.cn, "10/03/2024", true, feito, err), 0);
    EXPECT_EQ(feito.str(), "Até 10/03/2024: 1 itens e 3 entregas excluídos.\n");
    EXPECT_EQ(banco.ordens(), std::vector<std::string>{"2"});
    EXPECT_EQ(banco.entregas(), (std::vector<std::string>{"2|01", "2|02"}));
    EXPECT_EQ(err.str(), "");
}

TEST_F(ExportsCommandTest, PurgeRefusesABlankOrWrongDate) {
    EXPECT_EQ(cli::runPurge(banco.cn, "", true, out, err), 1);
    EXPECT_EQ(cli::runPurge(banco.cn, "31/02/2024", true, out, err), 1);
    EXPECT_EQ(err.str(), "Data não pode ficar em branco.\nData inválida.  \n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(banco.ordens(), (std::vector<std::string>{"1", "2"}));
}

// What the window's mask completes is a guess a command that deletes does not make.
TEST_F(ExportsCommandTest, PurgeTakesOnlyAWholeDate) {
    // Each string is a date given in part, padded or in another format; each must be refused with
    // the same message, which quotes the string.
    for (const std::string data : {"1", "10/03", "10/03/24", "10/3/2024", "10-03-2024", " 10/03/2024", "10/03/2024x"}) {
        SCOPED_TRACE(data);
        std::ostringstream saida, erro;
        EXPECT_EQ(cli::runPurge(banco.cn, data, true, saida, erro), 1);
        EXPECT_EQ(erro.str(), "Data inválida para --ate: \"" + data + "\". Informe a data completa, dd/mm/aaaa.\n");
        EXPECT_EQ(saida.str(), "");
    }
    EXPECT_EQ(banco.ordens(), (std::vector<std::string>{"1", "2"}));
}

// The command's process ends right after the purge: it has what the purge deleted collected
// first, so the next reader of the change log finds nothing of it to clean.
TEST_F(ExportsCommandTest, PurgeLeavesNothingOfWhatItDeletedToTheNextReader) {
    // These 300 items join item 1 to make the 301 that are purged; 603 deliveries is 600 more than
    // the three counted earlier.
    testsupport::insereItensEntregues(banco.cn, 300, "05.03.2024 10:00");
    // The final true makes the purge announce, on the error stream, that it is collecting what it
    // deleted.
    EXPECT_EQ(cli::runPurge(banco.cn, "10/03/2024", true, out, err, true), 0);
    EXPECT_EQ(out.str(), "Até 10/03/2024: 301 itens e 603 entregas excluídos.\n");
    EXPECT_EQ(err.str(), "Recolhendo as versões dos itens excluídos...\n");
    EXPECT_LT(testsupport::versoesMortasAoLer(banco.banco), 20);
}

} // namespace
