/*
 * Tests the date helpers behind the export-log window, with today fixed at 15/03/2024.
 * CompletaData fills in a partly typed date, seculoMaisProximo picks the century of a two-digit
 * year, converteData accepts only real calendar days, and ValidaPeriodo and ValidaData check date
 * fields, warning through ScriptedPrompts and giving focus to the field at fault. Each case table
 * pairs an input with the text, messages and focus calls expected after it.
 */
#include "base/Datas.h"
#include "app/CompletaData.h"
#include "exportlog/ValidaData.h"
#include "exportlog/ValidaPeriodo.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace exportlog {
namespace {

using namespace std::chrono;
using app::CompletaData;
using app::seculoMaisProximo;
using testsupport::ScriptedPrompts;
using testsupport::Shown;

// Fixed today, so a day typed alone completes to March 2024.
constexpr base::Data Hoje{year(2024), month(3), day(15)};

// The warning every refusal shows: warning icon and alert title with the given text.
Shown alerta(std::string_view texto) {
    return testsupport::message(app::Icon::Warning, app::TituloAlerta, texto);
}

TEST(CompletaData, CompletesWhatWasTypedWithTodaysMonthAndYear) {
    struct Caso {
        std::string digitado;
        std::string completado;
    };
    const std::vector<Caso> casos{
        {"5 /  /    ", "05/03/2024"}, // the day alone, where the mask puts a first digit
        {" 5/  /    ", "05/03/2024"},
        {"05/  /    ", "05/03/2024"},
        {"5/", "05/03/2024"},         // a day typed as one digit and "/", without the mask
        {"05/7 /    ", "05/07/2024"}, // day and month
        {"05/11/    ", "05/11/2024"},
        {"05/11", "05/11/2024"},      // no slash after the month
        {"05/11/2023", "05/11/2023"}, // complete already
        {"05/11/023 ", "05/11/2023"}, // three-digit year: the current millennium's digit in front
        {"05/11/024 ", "05/11/2024"},
        {"05/11/24  ", "05/11/2024"}, // two-digit year: the nearest century
        {"05/11/74  ", "05/11/1974"},
        {"05/11/73  ", "05/11/2073"},
        {"05/11/9   ", "05/11/2009"},
        {"  /  /    ", "  /  /    "}, // blank: left as it is
        {"", ""},
        {"  /11/    ", "  /11/    "}, // no day: left for the check to refuse
        {"ab/cd/efgh", "ab/cd/efgh"}, // letters: left for the check to refuse
    };
    // One prompts object serves every case, since no completion here may show a message.
    ScriptedPrompts prompts;
    for (const auto& caso : casos)
        EXPECT_EQ(CompletaData(caso.digitado, Hoje, prompts), caso.completado) << '"' << caso.digitado << '"';
    EXPECT_TRUE(prompts.shown().empty());
}

TEST(CompletaData, AYearOfThreeDigitsWithABlankInsideIsRefusedUnchanged) {
    // A blank between year digits is refused: the text comes back unchanged and one warning shows
    // it after a carriage return.
    for (const std::string texto : {"05/11/2 24", "05/11/20 4"}) {
        ScriptedPrompts prompts;
        EXPECT_EQ(CompletaData(texto, Hoje, prompts), texto);
        EXPECT_EQ(prompts.shown(), std::vector<Shown>{alerta("Período inválido.\r" + texto)});
    }
}

TEST(CompletaData, ATwoDigitYearLandsWithinFiftyYearsOfToday) {
    struct Caso {
        int curto, atual, ano;
    };
    // The year with these last two digits nearest the current one is chosen, and a tie goes to the
    // earlier: 76 in 2026 is 50 years either way and gives 1976, while 75 gives 2075, 49 years
    // ahead.
    for (const auto& c : std::vector<Caso>{{76, 2026, 1976},
                                           {75, 2026, 2075},
                                           {0, 2026, 2000},
                                           {99, 2026, 1999},
                                           {49, 2099, 2049},
                                           {50, 2099, 2050},
                                           {48, 2099, 2148},
                                           {0, 1999, 2000}})
        EXPECT_EQ(seculoMaisProximo(c.curto, c.atual), c.ano) << c.curto << " in " << c.atual;
}

TEST(ConverteData, ReadsDaysOfTheCalendarOnly) {
    // Only day, month and four-digit year split by slashes, naming a real day, are read; leading
    // blanks in day and month pass, while year 0, a short year, 29/02 outside a leap year and
    // other separators give nullopt.
    const std::vector<std::pair<std::string, std::optional<base::Data>>> casos{
        {"05/03/2024", base::Data{year(2024), month(3), day(5)}},
        {" 5/ 3/2024", base::Data{year(2024), month(3), day(5)}},
        {"29/02/2024", base::Data{year(2024), month(2), day(29)}},
        {"29/02/2023", std::nullopt},
        {"31/04/2024", std::nullopt},
        {"00/03/2024", std::nullopt},
        {"05/13/2024", std::nullopt},
        {"05/03/0000", std::nullopt},
        {"05/03/24", std::nullopt},
        {"05/03/2 24", std::nullopt},
        {"ab/cd/efgh", std::nullopt},
        {"  /  /    ", std::nullopt},
        {"05-03-2024", std::nullopt},
    };
    for (const auto& [texto, data] : casos)
        EXPECT_EQ(base::converteData(texto), data) << texto;
    // formataData writes the day first with the separator it is given.
    EXPECT_EQ(base::formataData(base::Data{year(2024), month(3), day(5)}, '.'), "05.03.2024");
}

// A field whose focus calls are counted.
struct Campo {
    explicit Campo(std::string texto) {
        campo.texto = std::move(texto);
        // The lambda holds this, so a Campo must stay where it was built; the loops below build
        // each one in place.
        campo.foco = [this] { ++focos; };
    }
    CampoData campo;
    int focos = 0;
};

TEST(ValidaPeriodo, EachFaultIsReportedOnTheFieldUnderTest) {
    struct Caso {
        std::string ini, fim;
        QualData qual;
        bool aceito;
        std::string mensagem; // empty: none
        std::string iniDepois, fimDepois;
        int focosIni, focosFim;
    };
    const std::string vazio(CampoData::TextoVazio);
    // Each case names the field under test (qual); only that field's faults are reported, and when
    // refused it is emptied and focused once.
    const std::vector<Caso> casos{
        {"32/01/2024", "10/03/2024", QualData::Ini, false, "Data inicial inválida.", vazio, "10/03/2024", 1,
         0},
        {vazio, "10/03/2024", QualData::Ini, false, "Data inicial não pode ficar em branco.", vazio,
         "10/03/2024", 1, 0},
        {"01/03/2024", "31/02/2024", QualData::Fim, false, "Data final inválida.", "01/03/2024", vazio, 0, 1},
        {"01/03/2024", vazio, QualData::Fim, false, "Data final não pode ficar em branco.", "01/03/2024",
         vazio, 0, 1},
        {"11/03/2024", "10/03/2024", QualData::Ini, false, "Data inicial não pode ser maior que data final.",
         vazio, "10/03/2024", 1, 0},
        {"11/03/2024", "10/03/2024", QualData::Fim, false, "Data final não pode ser menor que data inicial.",
         "11/03/2024", vazio, 0, 1},
        // The other field's fault is left to its own check.
        {"32/01/2024", "10/03/2024", QualData::Fim, true, "", "32/01/2024", "10/03/2024", 0, 0},
        {"01/03/2024", "xx/03/2024", QualData::Ini, true, "", "01/03/2024", "xx/03/2024", 0, 0},
        {"10/03/2024", "10/03/2024", QualData::Ini, true, "", "10/03/2024", "10/03/2024", 0, 0},
        // Both texts are completed before anything is checked.
        {"5 /  /    ", "7 /  /    ", QualData::Fim, true, "", "05/03/2024", "07/03/2024", 0, 0},
    };
    // Fresh prompts and fields per case, so messages and focus counts don't carry over.
    for (const auto& c : casos) {
        ScriptedPrompts prompts;
        Campo ini(c.ini), fim(c.fim);
        // The true argument lets the check move focus; the next test passes false.
        EXPECT_EQ(
            ValidaPeriodo(ini.campo, fim.campo, "Data Inicial", true, c.qual, "Data Final", Hoje, prompts),
            c.aceito)
            << c.ini << " a " << c.fim;
        EXPECT_EQ(prompts.shown(),
                  c.mensagem.empty() ? std::vector<Shown>{} : std::vector<Shown>{alerta(c.mensagem)})
            << c.ini << " a " << c.fim;
        EXPECT_EQ(ini.campo.texto, c.iniDepois);
        EXPECT_EQ(fim.campo.texto, c.fimDepois);
        EXPECT_EQ(ini.focos, c.focosIni);
        EXPECT_EQ(fim.focos, c.focosFim);
    }
}

TEST(ValidaPeriodo, ADisabledFieldOrNoFocusFlagIsHonoured) {
    ScriptedPrompts prompts;
    Campo ini("32/01/2024"), fim("5 /  /    ");
    // With the end field disabled the period is accepted without even checking the bad start, and
    // the end text is not completed.
    fim.campo.habilitado = false;
    EXPECT_TRUE(ValidaPeriodo(ini.campo, fim.campo, "Data Inicial", true, QualData::Ini, "Data Final", Hoje,
                              prompts));
    EXPECT_EQ(fim.campo.texto, "5 /  /    "); // not even completed
    EXPECT_TRUE(prompts.shown().empty());

    fim.campo.habilitado = true;
    // Enabled again, the bad start is refused, but with the focus flag false the field gets no
    // focus call.
    EXPECT_FALSE(ValidaPeriodo(ini.campo, fim.campo, "Data Inicial", false, QualData::Ini, "Data Final", Hoje,
                               prompts));
    EXPECT_EQ(ini.focos, 0);
}

TEST(ValidaData, WritesADateBackInFullAndRefusesTheRest) {
    struct Caso {
        std::string texto;
        bool brancoPermitido;
        bool aceito;
        std::vector<Shown> mensagens;
        std::string depois;
        int focos;
    };
    const std::string vazio(CampoData::TextoVazio);
    // A blank is refused unless brancoPermitido; any other refusal shows the invalid-date warning,
    // empties the field and focuses it once, and a blank inside the year first shows the
    // completion warning as well.
    const std::vector<Caso> casos{
        {"5 /  /    ", false, true, {}, "05/03/2024", 0},
        {" 5/ 3/2024", false, true, {}, "05/03/2024", 0},
        {"05/03/24  ", false, true, {}, "05/03/2024", 0},
        {vazio, false, false, {alerta("Data não pode ficar em branco.")}, vazio, 1},
        {vazio, true, true, {}, vazio, 0},
        {"31/02/2024", true, false, {alerta("Data inválida.  ")}, vazio, 1},
        {"  /03/    ", false, false, {alerta("Data inválida.  ")}, vazio, 1},
        {"05/03/2 24",
         false,
         false,
         {alerta("Período inválido.\r05/03/2 24"), alerta("Data inválida.  ")},
         vazio,
         1},
    };
    // Each case builds its own prompts and field, so counts start at zero.
    for (const auto& c : casos) {
        ScriptedPrompts prompts;
        Campo campo(c.texto);
        EXPECT_EQ(ValidaData(campo.campo, "Data", c.brancoPermitido, Hoje, prompts), c.aceito) << c.texto;
        EXPECT_EQ(prompts.shown(), c.mensagens) << c.texto;
        EXPECT_EQ(campo.campo.texto, c.depois) << c.texto;
        EXPECT_EQ(campo.focos, c.focos) << c.texto;
    }
}

} // namespace
} // namespace exportlog
