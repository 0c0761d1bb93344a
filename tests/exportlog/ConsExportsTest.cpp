/*
 * Tests the ConsExports window on a demo database whose change log each test fills itself. busca
 * sets the two date fields and the filter as a user would and presses the search button; the
 * window then holds an ItensExportados result read from its cursor in batches, plus the deliveries
 * (maquinas) of the chosen item. The tests cover the SQL the window sends, which items each filter
 * lists, how keys are joined, empty and wrong dates, batched loading, Escape, and a failed search
 * that keeps the previous results.
 */
#include "exportlog/ConsExports.h"

#include "BancoExports.h"
#include "db/Error.h"

#include <gtest/gtest.h>

namespace exportlog {
namespace {

using exportlogtest::BancoExports;
using exportlogtest::Gravador;
using testsupport::Shown;

// The ORDEM of every item a search found, reading the result to its end.
std::vector<std::string> ordens(ItensExportados* itens) {
    std::vector<std::string> out;
    // A null result, as after a search that found nothing, gives an empty list.
    if (!itens)
        return out;
    // buscaMais is called until it loads nothing more, so every row is in memory before the ordens
    // are read.
    while (itens->buscaMais(1000) > 0) {
    }
    for (std::size_t i = 0; i < itens->carregados(); ++i)
        out.push_back(itens->item(i).ordem);
    return out;
}

// Each test gets a fresh database and window; banco is declared first so its context exists when
// janela is built from it.
class ConsExportsTest : public ::testing::Test {
protected:
    // Searches the period with the filter, as the window's "&Localizar" does.
    std::vector<std::string> busca(std::string ini, std::string fim, Filtro filtro = Filtro::Todos) {
        janela.DataIni.texto = std::move(ini);
        janela.DataFim.texto = std::move(fim);
        janela.RGCons = filtro;
        janela.BtnLocalizarClick();
        // Returns what the search left in itens, read to its end.
        return ordens(janela.itens().get());
    }

    BancoExports banco;
    ConsExports janela{banco.contexto()};
};

TEST_F(ConsExportsTest, ThePeriodHoldsTheStartDayFromMidnightAndTheWholeEndDay) {
    banco.item(1, "CLIENTE");
    banco.entrega(1, "01", "S", "04.03.2024 23:59:59"); // the evening before: outside
    banco.item(2, "CLIENTE");
    banco.entrega(2, "01", "S", "05.03.2024 00:00"); // the start day at midnight: inside
    banco.item(3, "CLIENTE");
    banco.entrega(3, "01", "S", "10.03.2024 00:00");
    banco.item(4, "CLIENTE");
    banco.entrega(4, "01", "S", "10.03.2024 17:45"); // the afternoon of the end day: inside
    banco.item(5, "CLIENTE");
    banco.entrega(5, "01", "S", "11.03.2024 00:00"); // the next day: outside
    banco.item(6, "CLIENTE");                        // never delivered: never listed

    // The start day counts from midnight and the end day up to its last instant: rows at 00:00 on
    // the 5th and at 17:45 on the 10th are in, 23:59:59 on the 4th and 00:00 on the 11th are out.
    EXPECT_EQ(busca("05/03/2024", "10/03/2024"), (std::vector<std::string>{"2", "3", "4"}));
    // With both dates on 10/03 only items 3 and 4 remain.
    EXPECT_EQ(busca("10/03/2024", "10/03/2024"), (std::vector<std::string>{"3", "4"}));
    // A search that finds items shows no prompt.
    EXPECT_TRUE(banco.prompts.shown().empty());
}

TEST_F(ConsExportsTest, TheStatementIsTheItemsWithADeliveryInThePeriodInTheFiltersState) {
    // Gravador records the statements sent on the connection, so its first text is the item query
    // the search built.
    Gravador gravador(banco.cn);
    busca("05/03/2024", "10/03/2024", Filtro::NaoExportados);
    ASSERT_FALSE(gravador.textos().empty());
    // The period becomes a BETWEEN from the start date with no time to the end date at
    // 23:59:59.9999, both written with dots; NaoExportados adds the Atualizou condition inside the
    // EXISTS.
    EXPECT_EQ(
        gravador.textos().front(),
        "Select * From MvIntegGeral   Where Exists   (Select * From IntegMaquina   Where IntegMaquina.Ordem "
        "= "
        "MvIntegGeral.Ordem And   IntegMaquina.DataAtual BetWeen '05.03.2024' And '10.03.2024 23:59:59.9999' "
        "And IntegMaquina.Atualizou = \"N\") Order By Ordem");
    EXPECT_EQ(sqlItens(base::Data{std::chrono::year(2024), std::chrono::month(3), std::chrono::day(5)},
                       base::Data{std::chrono::year(2024), std::chrono::month(3), std::chrono::day(6)},
                       Filtro::Todos),
              "Select * From MvIntegGeral   Where Exists   (Select * From IntegMaquina   Where "
              "IntegMaquina.Ordem = "
              "MvIntegGeral.Ordem And   IntegMaquina.DataAtual BetWeen '05.03.2024' And '06.03.2024 "
              "23:59:59.9999') "
              "Order By Ordem");
    EXPECT_EQ(sqlMaquinas(Filtro::Exportados), "Select Maquina, Atualizou From IntegMaquina Where Ordem = "
                                               ":POrdem And Atualizou = 'S' Order by Maquina");
    EXPECT_EQ(sqlMaquinas(Filtro::Todos),
              "Select Maquina, Atualizou From IntegMaquina Where Ordem = :POrdem  Order by Maquina");
}

TEST_F(ConsExportsTest, EachFilterListsItemsByTheStateOfTheirDeliveriesInsideThePeriod) {
    // Delivered inside the period, with a row still "N" after it: not "Não Exportados".
    banco.item(1, "CLIENTE");
    banco.entrega(1, "01", "S", "06.03.2024 10:00");
    banco.entrega(1, "02", "N", "20.03.2024 10:00");
    // A row "N" inside the period.
    banco.item(2, "CLIENTE");
    banco.entrega(2, "01", "S", "06.03.2024 10:00");
    banco.entrega(2, "02", "N", "07.03.2024 10:00");
    banco.entrega(2, "03", "N", "01.01.2020 10:00");
    // Only "N" inside.
    banco.item(3, "CLIENTE");
    banco.entrega(3, "02", "N", "08.03.2024 10:00");

    // Filters look only at delivery rows inside the period: item 1's N row falls after it, so
    // NaoExportados skips item 1, and item 3 has no S row, so Exportados skips it.
    EXPECT_EQ(busca("05/03/2024", "10/03/2024", Filtro::Todos), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(janela.LbCons, "");
    EXPECT_EQ(busca("05/03/2024", "10/03/2024", Filtro::Exportados), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(janela.LbCons, "Sincronizados");
    EXPECT_EQ(busca("05/03/2024", "10/03/2024", Filtro::NaoExportados), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(janela.LbCons, "Não Sincronizados");

    // The deliveries of the first item found come with the search: its "N" rows, whatever their date.
    EXPECT_EQ(janela.maquinas(), (std::vector<Entrega>{{"02", "N", ""}, {"03", "N", ""}}));
    janela.RGCons = Filtro::Todos;
    janela.GridConsClick(0);
    EXPECT_EQ(janela.maquinas(), (std::vector<Entrega>{{"01", "S", ""}, {"02", "N", ""}, {"03", "N", ""}}));
    janela.RGCons = Filtro::Exportados;
    janela.GridConsClick(1); // item 3: no "S" row; the grid keeps what it showed
    EXPECT_EQ(janela.maquinas().size(), 3u);
}

TEST_F(ConsExportsTest, ItemsComeInOrderWithTheirKeysUpToTheFirstEmptyOne) {
    banco.item(30, "PRODUTO", {"10", "A"}, "A");
    banco.item(7, "CLIENTE", {"10", "", "X"}, "E");
    banco.item(12, "GRADE", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    for (int ordem : {30, 7, 12})
        banco.entrega(ordem, "01", "S", "06.03.2024 10:00");

    busca("06/03/2024", "06/03/2024");
    ASSERT_NE(janela.itens(), nullptr);
    janela.itens()->buscaMais(10);
    ASSERT_EQ(janela.itens()->carregados(), 3u);
    // Items come sorted by ORDEM; keys are joined each with a trailing #, stopping at the first
    // empty one, so 10, empty, X gives 10#, and all ten keys appear when none is empty.
    EXPECT_EQ(janela.itens()->item(0), (ItemExportado{"7", "E", "CLIENTE", "10#"}));
    EXPECT_EQ(janela.itens()->item(1), (ItemExportado{"12", "I", "GRADE", "1#2#3#4#5#6#7#8#9#10#"}));
    EXPECT_EQ(janela.itens()->item(2), (ItemExportado{"30", "A", "PRODUTO", "10#A#"}));
}

TEST_F(ConsExportsTest, NothingFoundEmptiesBothGridsAndSaysSo) {
    banco.item(1, "CLIENTE");
    banco.entrega(1, "01", "S", "06.03.2024 10:00");
    busca("06/03/2024", "06/03/2024");
    ASSERT_NE(janela.itens(), nullptr);
    ASSERT_FALSE(janela.maquinas().empty());

    // A later search that finds nothing sets itens to null, empties the deliveries and shows one
    // information message.
    EXPECT_TRUE(busca("07/03/2024", "08/03/2024").empty());
    EXPECT_EQ(janela.itens(), nullptr);
    EXPECT_TRUE(janela.maquinas().empty());
    EXPECT_EQ(banco.prompts.shown(), std::vector<Shown>{testsupport::message(
                                         app::Icon::Information, "Informação",
                                         "Não foi encontrado nenhum item com esses critérios.")});
}

TEST_F(ConsExportsTest, EmptyDatesSearchEverythingAndWrongOnesSearchNothing) {
    banco.item(1, "CLIENTE");
    banco.entrega(1, "01", "S", "06.03.1950 10:00");
    banco.item(2, "CLIENTE");
    banco.entrega(2, "01", "S", "06.03.2998 10:00");
    const std::string vazio(CampoData::TextoVazio);

    // Empty fields search from 01/01/1950 to 01/01/2999, and those limits are written back into
    // the fields, so items on 06/03/1950 and 06/03/2998 are both found.
    EXPECT_EQ(busca(vazio, vazio), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(janela.DataIni.texto, "01/01/1950");
    EXPECT_EQ(janela.DataFim.texto, "01/01/2999");

    // The window is cleared and the recorded prompts dropped before the next case.
    janela.BtnLimparClick();
    banco.prompts.clear();
    // A start after the end gives a warning, empties the start field and searches nothing.
    EXPECT_TRUE(busca("11/03/2024", "10/03/2024").empty());
    EXPECT_EQ(banco.prompts.shown(),
              std::vector<Shown>{testsupport::message(app::Icon::Warning, "Alerta",
                                                      "Data inicial não pode ser maior que data final.")});
    EXPECT_EQ(janela.DataIni.texto, vazio);

    banco.prompts.clear();
    // A wrong end date gives only its own warning.
    EXPECT_TRUE(busca("01/03/2024", "1a/03/2024").empty());
    EXPECT_EQ(banco.prompts.shown(),
              std::vector<Shown>{testsupport::message(app::Icon::Warning, "Alerta", "Data final inválida.")});

    // A day typed alone is completed with today's month and year (15/03/2024).
    busca("5 /  /    ", vazio);
    EXPECT_EQ(janela.DataIni.texto, "05/03/2024");
}

TEST_F(ConsExportsTest, LeavingADateFieldChecksItOnlyAfterEnter) {
    janela.DataIni.texto = "32/13/2024";
    // With false the impossible date is accepted as typed, with no prompt; with true it is
    // checked, warned once, emptied, and the exit is refused.
    EXPECT_TRUE(janela.DataIniExit(false));
    EXPECT_EQ(janela.DataIni.texto, "32/13/2024");
    EXPECT_TRUE(banco.prompts.shown().empty());
    EXPECT_FALSE(janela.DataIniExit(true));
    EXPECT_EQ(banco.prompts.shown().size(), 1u);
    EXPECT_TRUE(janela.DataIni.vazio());
}

TEST_F(ConsExportsTest, EscapeEmptiesTheWindowFirstAndClosesItNext) {
    banco.item(1, "CLIENTE");
    banco.entrega(1, "01", "S", "06.03.2024 10:00");
    busca("06/03/2024", "06/03/2024", Filtro::Exportados);
    ASSERT_NE(janela.itens(), nullptr);

    // The first Escape empties dates, results and deliveries, resets the filter and returns false;
    // the second, on an empty window, returns true.
    EXPECT_FALSE(janela.Escape());
    EXPECT_TRUE(janela.DataIni.vazio());
    EXPECT_TRUE(janela.DataFim.vazio());
    EXPECT_EQ(janela.itens(), nullptr);
    EXPECT_TRUE(janela.maquinas().empty());
    EXPECT_EQ(janela.RGCons, Filtro::Todos);
    EXPECT_TRUE(janela.Escape());
}

TEST_F(ConsExportsTest, ItemsAreReadFromTheCursorOnlyAsFarAsAsked) {
    // An EXECUTE BLOCK inserts 1000 items, ORDEM 1 to 1000, each with one delivery on 06/03/2024.
    banco.executa("SET TERM ^; EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                  "INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (:I, 'I', 'CLIENTE', :I); "
                  "INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (:I, '01', 'S', "
                  "'06.03.2024'); I = I + 1; END END^ SET TERM ;^");
    janela.DataIni.texto = "06/03/2024";
    janela.DataFim.texto = "06/03/2024";
    ASSERT_TRUE(janela.BtnLocalizarClick());
    ItensExportados* itens = janela.itens().get();
    ASSERT_NE(itens, nullptr);
    // The search itself loads only the first Lote rows and leaves the rest on the cursor.
    EXPECT_EQ(itens->carregados(), ConsExports::Lote);
    EXPECT_FALSE(itens->completo());
    // buscaMais returns how many rows it added; ORDEM starts at 1, so the row at index Lote + 249
    // has ORDEM Lote + 250.
    EXPECT_EQ(itens->buscaMais(250), 250u);
    EXPECT_EQ(itens->carregados(), ConsExports::Lote + 250);
    EXPECT_EQ(itens->item(ConsExports::Lote + 249).ordem, std::to_string(ConsExports::Lote + 250));
    // Asking for more than remains adds only the rest and marks the result complete; any later
    // call adds nothing.
    EXPECT_EQ(itens->buscaMais(10000), 1000 - ConsExports::Lote - 250);
    EXPECT_TRUE(itens->completo());
    EXPECT_EQ(itens->buscaMais(10), 0u);
}

TEST_F(ConsExportsTest, AFailingSearchLeavesTheGridsAsTheyWere) {
    banco.item(1, "CLIENTE");
    banco.entrega(1, "01", "S", "06.03.2024 10:00");
    busca("06/03/2024", "06/03/2024");
    ItensExportados* antes = janela.itens().get();
    ASSERT_NE(antes, nullptr);

    // With the connection closed the search throws, and the window keeps the same result object
    // and the deliveries it showed.
    banco.cn.close();
    janela.DataIni.texto = "05/03/2024";
    EXPECT_THROW(janela.BtnLocalizarClick(), db::Error);
    EXPECT_EQ(janela.itens().get(), antes);
    EXPECT_EQ(janela.maquinas(), (std::vector<Entrega>{{"01", "S", ""}}));
}

} // namespace
} // namespace exportlog
