// Opening the window's logic: the mode, the list of each mode, the upgrades of IGFMAQUINA and
// INTEGMAQUINA, and the entry row (lookup, "Adicionar", "Marcar todas as filiais").
#include "BancoCadastro.h"

#include "registry/CadFilial.h"
#include "registry/Erro.h"
#include "registry/UtilizaIntegWebService.h"
#include "schema/Erro.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "support/Gravador.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

using cadastrotest::BancoCadastro;
using registry::CadFilial;
using testsupport::Gravador;
using Textos = std::vector<std::string>;

// Tests of CadFilial's window logic on a per-test copy of the database. FormCreate picks branch or
// machine mode from PARAWEB, upgrades IGFMAQUINA and INTEGMAQUINA, and fills Lista. The entry-row
// handlers are then called directly, with the edit and combo fields set as a user would set them.
// Gravador records the statements sent on the connection so the exact SQL can be checked, and
// ScriptedPrompts captures the warnings shown. The small helpers project Lista onto its texts or
// its ticks.
Textos textos(const CadFilial& cad) {
    Textos out;
    for (const auto& linha : cad.Lista)
        out.push_back(linha.texto);
    return out;
}

std::vector<bool> marcas(const CadFilial& cad) {
    std::vector<bool> out;
    for (const auto& linha : cad.Lista)
        out.push_back(linha.marcada);
    return out;
}

// The structure statements among those recorded.
Textos estrutura(const Gravador& gravador) {
    // Keeps only recorded statements starting with these words, so queries do not disturb the
    // comparison of structure changes.
    return gravador.comecandoCom({"ALTER", "CREATE", "DROP"});
}

// The warning as ScriptedPrompts records it: icon, warning title and text.
testsupport::Shown aviso(std::string_view texto) {
    return testsupport::message(app::Icon::Warning, app::TMessageUtil::TituloAviso, texto);
}

TEST(UtilizaIntegWebService, OnlyAnExactUpperCaseSIsMachineMode) {
    BancoCadastro b;
    schema::TRotinasComunsConfiguracao rotinas(b.cn);
    EXPECT_FALSE(registry::UtilizaIntegWebService(rotinas, b.cn)) << "PARAWEB without rows";
    // Only the exact value S selects machine mode; lowercase s, N and the empty string all stay in
    // branch mode.
    const std::pair<const char*, bool> casos[] = {{"S", true}, {"s", false}, {"N", false}, {"", false}};
    for (auto [valor, maquinas] : casos) {
        b.defineWebService(valor);
        EXPECT_EQ(registry::UtilizaIntegWebService(rotinas, b.cn), maquinas) << '"' << valor << '"';
    }
    // NULL, like a missing row, falls back to branch mode instead of failing.
    b.cn.execute("UPDATE PARAWEB SET UTILIZAINTEGWEBSERVICE = NULL");
    EXPECT_FALSE(registry::UtilizaIntegWebService(rotinas, b.cn)) << "NULL";

    b.defineWebService("S");
    // Even with S stored, a dropped column gives branch mode rather than an error.
    b.cn.execute("ALTER TABLE PARAWEB DROP UTILIZAINTEGWEBSERVICE");
    EXPECT_FALSE(registry::UtilizaIntegWebService(rotinas, b.cn)) << "column missing";
}

TEST(CadFilial, BranchModeListsEveryBranchInNameOrderTickedWhenRegistered) {
    BancoCadastro b;
    // Lowercase s, so branch mode.
    b.defineWebService("s");
    Gravador gravador(b.cn);
    CadFilial cad(b.cn);
    cad.FormCreate();

    EXPECT_EQ(cad.modo(), CadFilial::Modo::Filiais);
    EXPECT_EQ(cad.altura(), 388);
    EXPECT_TRUE(cad.listaCompleta());
    // Lines are ordered by NomeEmpresa, not by code, so 03 comes first. Ticks come from
    // IGFMAQUINA, where 02 and 03 are registered and 01 is not.
    EXPECT_EQ(textos(cad), (Textos{"03 - Filial Belo Horizonte (encerrada)", "02 - Filial Goiânia",
                                   "01 - Matriz São Paulo"}));
    EXPECT_EQ(marcas(cad), (std::vector<bool>{true, true, false}));
    const auto& enviados = gravador.textos();
    // The branch query goes first, with CRLF line breaks. A lookup of each branch in IGFMAQUINA
    // follows, shown here for 01.
    EXPECT_EQ(enviados.front(), "Select CodEmpresa, NomeEmpresa\r\nFrom Filiais\r\nOrder By NomeEmpresa");
    EXPECT_NE(
        std::find(enviados.begin(), enviados.end(), "Select Maquina From IGFMaquina Where Maquina = '01'"),
        enviados.end());
}

TEST(CadFilial, MachineModeListsTheRegisteredPairsTickedWithTheBranchName) {
    BancoCadastro b;
    b.defineWebService("S");
    // A pair of a branch that FILIAIS does not know, and a row without a branch, which is left out.
    b.executa("INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF) VALUES ('02', '001');"
              "INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF) VALUES ('09', '012');"
              "INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF) VALUES ('', '005');");
    Gravador gravador(b.cn);
    CadFilial cad(b.cn);
    cad.FormCreate();

    EXPECT_EQ(cad.modo(), CadFilial::Modo::Maquinas);
    EXPECT_EQ(cad.altura(), 445);
    // Each line reads code, machine and branch name. Branch 09, unknown to FILIAIS, gets an empty
    // name after the bar, and the row with an empty MAQUINA never becomes a line.
    EXPECT_EQ(textos(cad),
              (Textos{"02 - 0000 | Filial Goiânia", "03 - 0000 | Filial Belo Horizonte (encerrada)",
                      "02 - 001 | Filial Goiânia", "09 - 012 | "}));
    EXPECT_EQ(marcas(cad), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(cad.Lista[3].filial, "09");
    EXPECT_EQ(cad.Lista[3].maquina, "012");
    EXPECT_NE(
        std::find(gravador.textos().begin(), gravador.textos().end(),
                  "Select Maquina, MaquinaECF From IGFMaquina Where Maquina Is Not Null And Maquina <> \"\""),
        gravador.textos().end());

    EXPECT_EQ(cad.itensFilial(), (Textos{"03 - Filial Belo Horizonte (encerrada)", "02 - Filial Goiânia",
                                         "01 - Matriz São Paulo"}));
    // A static list of every machine code from 001 to 999, zero-padded to three digits; index 41
    // holds 042.
    const auto maquinas = CadFilial::itensCodMaquina();
    ASSERT_EQ(maquinas.size(), 999u);
    EXPECT_EQ(maquinas.front(), "001");
    EXPECT_EQ(maquinas[41], "042");
    EXPECT_EQ(maquinas.back(), "999");
}

TEST(CadFilial, OpeningAddsTheColumnsAndTheIndexOnceAndNotAgain) {
    BancoCadastro b;
    {
        Gravador gravador(b.cn);
        CadFilial cad(b.cn);
        cad.FormCreate();
        // The first opening adds both mark columns to IGFMAQUINA and the INTEGMAQUINA index, in
        // this order.
        EXPECT_EQ(estrutura(gravador),
                  (Textos{"ALTER TABLE IGFMAQUINA ADD ULTIMOID INTEIRO ",
                          "ALTER TABLE IGFMAQUINA ADD ULTIDSERVER INTEIRO ",
                          "CREATE INDEX IDXINTMAQIDSINC ON INTEGMAQUINA(MAQUINA,IDSINC)"}));
    }
    // The new columns use the INTEIRO domain, next to the existing ULTENVIO and ULTRECEB.
    EXPECT_EQ(b.linhas("SELECT RDB$FIELD_NAME, RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS WHERE "
                       "RDB$RELATION_NAME = 'IGFMAQUINA' AND RDB$FIELD_NAME STARTING WITH 'ULT' ORDER BY 1"),
              (Textos{"ULTENVIO|DATA", "ULTIDSERVER|INTEIRO", "ULTIMOID|INTEIRO", "ULTRECEB|DATA"}));
    // The flag 0 means a non-unique index; the segments are MAQUINA, then IDSINC, in position
    // order.
    EXPECT_EQ(b.linhas("SELECT I.RDB$RELATION_NAME, I.RDB$UNIQUE_FLAG, S.RDB$FIELD_NAME FROM RDB$INDICES I "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE "
                       "I.RDB$INDEX_NAME = 'IDXINTMAQIDSINC' ORDER BY S.RDB$FIELD_POSITION"),
              (Textos{"INTEGMAQUINA|0|MAQUINA", "INTEGMAQUINA|0|IDSINC"}));

    Gravador segunda(b.cn);
    CadFilial cad(b.cn);
    cad.FormCreate();
    // A second opening finds the columns and the index in place and sends no structure statement.
    EXPECT_EQ(estrutura(segunda), Textos{});
}

// On the unupgraded demo the two ALTERs succeed, but the index over the missing IDSINC throws. The
// message starts with the step, the table and the columns.
TEST(CadFilial, AFailingOpeningStepStopsTheRestAndKeepsTheList) {
    // Without the integration upgrade INTEGMAQUINA has no IDSINC, and PARAWEB does not exist.
    BancoCadastro b(BancoCadastro::Tipo::DemoSemAtualizacao);
    CadFilial cad(b.cn);
    try {
        cad.FormCreate();
        FAIL() << "the index over a missing column was created";
    } catch (const schema::Erro& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind("fbAtualizaEstruturaIndex TAB: INTEGMAQUINA CAMP:MAQUINA,IDSINC - "
                                        "Exceção: ",
                                        0),
            0u)
            << e.what();
    }
    // Although the step threw, the list was filled before it: branch mode, because PARAWEB is
    // absent.
    EXPECT_EQ(cad.modo(), CadFilial::Modo::Filiais);
    EXPECT_TRUE(cad.listaCompleta());
    EXPECT_EQ(marcas(cad), (std::vector<bool>{true, true, false}));
    // The columns added before the failing step stay in the database.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'IGFMAQUINA' AND "
                        "RDB$FIELD_NAME IN ('ULTIMOID', 'ULTIDSERVER')"),
              2);
}

TEST(CadFilial, AUserWhoMayNotAlterIgfMaquinaGetsTheColumnsTextAndStoresNothing) {
    BancoCadastro b;
    b.executa("GRANT SELECT ON FILIAIS TO JOANA; GRANT SELECT ON PARAWEB TO JOANA;"
              "GRANT SELECT ON MVINTEGGERAL TO JOANA; GRANT ALL ON IGFMAQUINA TO JOANA;");
    // JOANA holds every grant on IGFMAQUINA yet cannot alter its structure. The error names the
    // ultimoid column.
    auto joana = b.conecta("JOANA");
    CadFilial cad(*joana);
    try {
        cad.FormCreate();
        FAIL() << "JOANA altered IGFMAQUINA";
    } catch (const registry::Erro& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Ocorreu erro ao atualizar campo ultimoid na tabela igfmaquina. Motivo: ", 0),
                  0u)
            << e.what();
    }
    EXPECT_TRUE(cad.listaCompleta());
    // The failed opening leaves no transaction open on JOANA's connection.
    EXPECT_FALSE(joana->inTransaction());

    // Ok then fails on the missing column, and nothing of the list is stored.
    cad.Lista[1].marcada = false; // 02: a delete that runs before the failing insert
    cad.Lista[2].marcada = true;  // 01: an insert naming ULTIMOID
    try {
        cad.BtOkClick();
        FAIL() << "stored without ULTIMOID";
    } catch (const registry::Erro& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao gravar parametros. Motivo : ", 0), 0u) << e.what();
    }
    // The delete of 02, run before the failing insert, is rolled back with it.
    EXPECT_EQ(b.linhas("SELECT MAQUINA FROM IGFMAQUINA ORDER BY 1"), (Textos{"02", "03"}));
}

TEST(CadFilial, BranchLookupFromTheCodeAndFromTheCombo) {
    testsupport::ScriptedPrompts prompts;
    BancoCadastro b;
    b.defineWebService("S");
    CadFilial cad(b.cn);
    cad.FormCreate();
    int focos = 0;
    // focoFilial is called when an unknown code is rejected; here it just counts the calls.
    cad.focoFilial = [&] { ++focos; };

    cad.edtFilial = "02";
    cad.edtFilialExit();
    EXPECT_EQ(cad.cmbFilial, "02 - Filial Goiânia");

    cad.edtFilial = "77";
    // An unknown code shows one warning, clears both fields and moves focus once.
    cad.edtFilialExit();
    EXPECT_EQ(prompts.shown(), std::vector{aviso("Filial não cadastrada.")});
    EXPECT_EQ(cad.edtFilial, "");
    EXPECT_EQ(cad.cmbFilial, "");
    EXPECT_EQ(focos, 1);

    prompts.clear();
    // Both fields are now empty, so there is nothing to look up and no warning.
    cad.edtFilialExit(); // left empty: nothing to look up
    EXPECT_TRUE(prompts.shown().empty());

    cad.cmbFilial = "01 - Matriz São Paulo";
    // The code field is filled from the code at the start of the combo text.
    cad.cmbFilialExit();
    EXPECT_EQ(cad.edtFilial, "01");
}

TEST(CadFilial, AdicionarAppendsAnUntickedLineOrWarns) {
    testsupport::ScriptedPrompts prompts;
    BancoCadastro b;
    b.defineWebService("S");
    CadFilial cad(b.cn);
    cad.FormCreate();
    const auto antes = cad.Lista;

    struct Caso {
        const char* edt;
        const char* cmb;
        const char* maquina;
        const char* aviso;
    };
    const Caso recusados[] = {
        {"", "02 - Filial Goiânia", "005", "Para continuar é necessário informar uma Filial e uma Máquina."},
        {"02", "", "005", "Para continuar é necessário informar uma Filial e uma Máquina."},
        {"02", "02 - Filial Goiânia", "", "Para continuar é necessário informar uma Filial e uma Máquina."},
        {"55", "02 - Filial Goiânia", "005", "Para continuar é necessário informar uma Filial válida."},
    };
    for (const auto& caso : recusados) {
        SCOPED_TRACE(std::string(caso.edt) + "/" + caso.cmb + "/" + caso.maquina);
        prompts.clear();
        cad.edtFilial = caso.edt;
        cad.cmbFilial = caso.cmb;
        cad.cmbCodMaquina = caso.maquina;
        // Each refused case returns false, shows exactly its one warning and leaves Lista as it
        // was.
        EXPECT_FALSE(cad.btnAdicionarClick());
        EXPECT_EQ(prompts.shown(), std::vector{aviso(caso.aviso)});
        EXPECT_EQ(cad.Lista, antes);
    }

    prompts.clear();
    cad.edtFilial = "02";
    cad.cmbFilial = "02 - Filial Goiânia";
    cad.cmbCodMaquina = "005";
    EXPECT_TRUE(cad.btnAdicionarClick());
    EXPECT_TRUE(prompts.shown().empty());
    ASSERT_EQ(cad.Lista.size(), antes.size() + 1);
    // The added line is unticked. Afterwards the machine combo is cleared while the branch code
    // stays, ready for the next machine of the same branch.
    EXPECT_EQ(cad.Lista.back(), (registry::Linha{"02 - 005 | Filial Goiânia", "02", "005", false}));
    EXPECT_EQ(cad.cmbCodMaquina, "");
    EXPECT_EQ(cad.edtFilial, "02");

    // "Marcar todas as filiais" ticks every line when switched on; off, it leaves the ticks.
    cad.Lista[0].marcada = false;
    // Switched off, the option changes no tick; switched on, it ticks every line, the one just
    // added included.
    cad.chkMarcarClick(false);
    EXPECT_EQ(marcas(cad), (std::vector<bool>{false, true, false}));
    cad.chkMarcarClick(true);
    EXPECT_EQ(marcas(cad), (std::vector<bool>{true, true, true}));
}

} // namespace
