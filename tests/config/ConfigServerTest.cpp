/*
 * Drives the server configuration window against a real database through the JanelaConfig fixture.
 * abre() opens a window, which runs the opening upgrade while reporting progress and then loads
 * the tables and areas lists. Tests change its fields and marks, call its save paths, and check
 * the statements issued, the stored rows, the triggers, the prompts shown and the ini file. A mark
 * changed by a click sets selecaoAlterada(), and only with that set does OK rewrite triggers and
 * areas. Several tests hold an upgrade lock or a row from another attachment to show that the
 * window then saves nothing and leaves the main connection outside any transaction.
 */
#include "JanelaConfig.h"

#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "db/ScriptRunner.h"
#include "integration/AtualizaCamposIntegracao.h"
#include "integration/BloqueioAtualizacao.h"
#include "schema/Pendencias.h"
#include "support/ItensEntregues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace config::teste {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

TEST_F(JanelaConfig, OpeningUpgradesBehindTheProgressWindowAndFillsBothLists) {
    // Three shapes: no primary key, a key covering every column, and a key with one column outside
    // it; of the three, the test expects only COMCHAVE in the list.
    db::runScript(cn, R"(
CREATE TABLE SEMCHAVE (A INTEIRO, B INTEIRO);
CREATE TABLE SOCHAVE (A INTEIRO NOT NULL, B INTEIRO NOT NULL, CONSTRAINT PK_SOCHAVE PRIMARY KEY (A, B));
CREATE TABLE COMCHAVE (A INTEIRO NOT NULL, B INTEIRO, CONSTRAINT PK_COMCHAVE PRIMARY KEY (A));
COMMIT;
)");
    auto& j = abre();

    ASSERT_FALSE(progresso.empty());
    // The first and last progress reports are pinned exactly; no prompt may appear during a clean
    // opening.
    EXPECT_EQ(progresso.front(), std::make_pair(73, false));
    EXPECT_EQ(progresso.back(), std::make_pair(0, true));
    EXPECT_THAT(prompts.shown(), IsEmpty());

    std::vector<std::string> nomes;
    for (const auto& t : j.tabelas())
        nomes.push_back(t.nome);
    EXPECT_TRUE(std::is_sorted(nomes.begin(), nomes.end()));
    EXPECT_THAT(nomes, Contains("COMCHAVE"));
    EXPECT_THAT(nomes, Contains("CLIENTE"));
    for (const char* fora : {"SEMCHAVE", "SOCHAVE", "MVINTEGGERAL", "PEDIDOIDEVOLUCAO"})
        EXPECT_THAT(nomes, Not(Contains(fora)));
    // Keyed tables the capture refuses are not offered either.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'INTEGERRO' AND "
                    "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
              "1");
    for (const char* recusada : {"INTEGERRO", "INTEGPENDENCIA", "INTEGATUALIZACAO"})
        EXPECT_THAT(nomes, Not(Contains(recusada)));
    for (const auto& t : j.tabelas())
        EXPECT_FALSE(t.marcado) << t.nome; // a fresh database captures nothing

    // Both area lists hold 18 entries, and the areas come sorted by name.
    ASSERT_EQ(j.funcionalidades().size(), 18u);
    ASSERT_EQ(j.identificadores().size(), 18u);
    EXPECT_TRUE(std::is_sorted(j.funcionalidades().begin(), j.funcionalidades().end(),
                               [](const auto& a, const auto& b) { return a.nome < b.nome; }));
    EXPECT_FALSE(j.selecaoAlterada());
}

// The first opening leaves the database upgraded; the row is deleted only afterwards, so the
// second opening finds no parameters row and shows empty fields.
TEST_F(JanelaConfig, ParawebWithoutRowsOpensEmptyAndOkInsertsTheRowThenUpdatesIt) {
    abre();
    cn.execute("DELETE FROM PARAWEB");
    auto& j = abre();
    EXPECT_EQ(j.campos.edtItens, "");
    EXPECT_EQ(j.campos.edtDestinatario, "");
    EXPECT_FALSE(j.campos.chkAutenticado);

    grava();
    // The insert carries only NroRegSinc 0, and the update that follows sets the rest: an empty
    // edtItens is stored as NULL, the queue size falls back to 100 and the port to 0.
    ASSERT_TRUE(j.GravaConfiguracao()) << mostrados();
    EXPECT_THAT(comecandoCom("Insert Into ParaWeb"),
                ElementsAre("Insert Into ParaWeb (NroRegSinc) Values (0) "));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAWEB"), "1");
    EXPECT_EQ(valor("SELECT COALESCE(NROREGSINC, -1) FROM PARAWEB"), "-1"); // empty: NULL
    EXPECT_EQ(valor("SELECT QTDREGISTROSFILA FROM PARAWEB"), "100");
    EXPECT_EQ(valor("SELECT PORTAEMAIL FROM PARAWEB"), "0");
}

// "5; DELETE FROM CLIENTE" becomes NroRegSinc = 5 and "0587" is written as 0587 and read back as
// 587, so numeric fields carry only their digits. An empty queue size becomes 100. Text values are
// quoted with every apostrophe doubled, as in o''brien, and the password is written as
// base::Codifica("ab", 2).
TEST_F(JanelaConfig, SaveWritesEveryValueIntoTheStatementsQuotedAndNumbersAsDigitsOnly) {
    auto& j = abre();
    j.campos.edtItens = "5; DELETE FROM CLIENTE";
    j.campos.edtQtdRegistrosFila = "";
    j.campos.edtDestinatario = "o'brien@x.com; ti@x.com";
    j.campos.chkEnviarEmailSuporte = true;
    j.campos.edtEmailSuporte = "suporte@x.com";
    j.campos.chkAutenticado = true;
    j.campos.edtUsuarioEmail = "user'; DROP TABLE CLIENTE; --";
    j.campos.edtSenhaEmail = "ab";
    j.campos.edtSMTP = "smtp.x.com";
    j.campos.edtRemetente = "erros@x.com";
    j.campos.chkCriptoSSL = true;
    j.campos.edtPortaEmail = "0587";
    j.campos.chkCadastrarTodasFiliaisCentralizador = true;

    grava();
    j.GravaParametros();

    const auto senha = base::Codifica("ab", 2);
    EXPECT_THAT(comecandoCom("Update Para"),
                ElementsAre("Update ParaWeb Set \r\nNroRegSinc = 5\r\n ,QTDREGISTROSFILA = 100",
                            "Update ParaCad Set CodClienteEmp = 'S'",
                            "Update ParaWeb Set ClienteServidor = 'SERVIDOR' \r\n"
                            ", IntegReceber = 'N'\r\n"
                            ", IntegPagar = 'N'\r\n"
                            ", INTEGBANCO = 'N'\r\n"
                            ", EMAILERROCLIENTE = 'o''brien@x.com; ti@x.com'\r\n"
                            " , ENVIAEMAILSUPORTE = 1\r\n"
                            " , EMAILERRO = 'suporte@x.com'\r\n"
                            " , USUARIOEMAIL = 'user''; DROP TABLE CLIENTE; --'\r\n"
                            " , SENHAEMAIL = '" +
                                senha +
                                "'\r\n"
                                " , HOSTEMAIL = 'smtp.x.com'\r\n"
                                " , REMETENTE = 'erros@x.com'\r\n"
                                " , USASSL = 1\r\n"
                                " , PORTAEMAIL = 0587\r\n"
                                ", CADASTROFILIAISCENTRALIZADOR = 1"));
    // The quoted text reaches the column exactly as typed, apostrophe included.
    EXPECT_EQ(valor("SELECT USUARIOEMAIL FROM PARAWEB"), "user'; DROP TABLE CLIENTE; --");
    EXPECT_EQ(valor("SELECT PORTAEMAIL FROM PARAWEB"), "587");
    EXPECT_EQ(valor("SELECT NROREGSINC FROM PARAWEB"), "5");

    // What was saved is what the next opening shows.
    auto& outra = abre();
    EXPECT_EQ(outra.campos.edtUsuarioEmail, "user'; DROP TABLE CLIENTE; --");
    EXPECT_EQ(outra.campos.edtSenhaEmail, "ab");
    EXPECT_TRUE(outra.campos.chkAutenticado);
    EXPECT_TRUE(outra.campos.chkCriptoSSL);
    EXPECT_TRUE(outra.campos.chkEnviarEmailSuporte);
    EXPECT_EQ(outra.campos.edtQtdRegistrosFila, "100");
}

TEST_F(JanelaConfig, ReceivablesAndPayablesAreMarkedInPairs) {
    auto& j = abre();
    // Marking DOCUREC marks MOVIREC as well, and that counts as a change of the selection.
    j.ListTablesClickCheck(tabela("DOCUREC"), true);
    EXPECT_TRUE(j.tabelas()[tabela("MOVIREC")].marcado);
    EXPECT_TRUE(j.selecaoAlterada());

    j.ListTablesClickCheck(tabela("DOCUPAG"), true);
    // Clearing one table of a pair clears the other too.
    j.ListTablesClickCheck(tabela("MOVIPAG"), false);
    EXPECT_FALSE(j.tabelas()[tabela("DOCUPAG")].marcado);
    EXPECT_FALSE(j.tabelas()[tabela("MOVIPAG")].marcado);

    // A table outside the pairs changes only itself and leaves the earlier marks as they were.
    j.ListTablesClickCheck(tabela("CLIENTE"), true);
    EXPECT_TRUE(j.tabelas()[tabela("CLIENTE")].marcado);
    EXPECT_TRUE(j.tabelas()[tabela("MOVIREC")].marcado);
}

TEST_F(JanelaConfig, AnAreaIsClearedHereButNeverMarked) {
    abre(); // the catalog arrives with the first opening
    // The area is marked straight in the database, so the next window loads it already marked.
    cn.execute("UPDATE FUNCIONALIDADEOFFLINE SET INTEGRA = 'S' WHERE NOMEFUNCIONALIDADE = 'FINANCEIRO'");
    auto& j = abre();
    const auto financeiro = funcionalidade("FINANCEIRO");
    ASSERT_TRUE(j.funcionalidades()[financeiro].marcado);
    const auto outra = funcionalidade("CADASTRO");
    ASSERT_FALSE(j.funcionalidades()[outra].marcado);

    // A click that would mark an area is refused: the mark stays off and the selection is not
    // changed.
    j.ListFuncClickCheck(outra, true);
    EXPECT_FALSE(j.funcionalidades()[outra].marcado);
    EXPECT_FALSE(j.selecaoAlterada());
    j.ListFuncClickCheck(financeiro, false);
    EXPECT_FALSE(j.funcionalidades()[financeiro].marcado);
    EXPECT_TRUE(j.selecaoAlterada());

    // Clearing an area clears its tables, and only those.
    auto& k = abre();
    k.ListTablesClickCheck(tabela("CLIENTE"), true);
    k.ListTablesClickCheck(tabela("DOCUREC"), true);
    k.ListFuncClickCheck(financeiro, false);
    EXPECT_FALSE(k.tabelas()[tabela("DOCUREC")].marcado);
    EXPECT_FALSE(k.tabelas()[tabela("MOVIREC")].marcado);
    EXPECT_TRUE(k.tabelas()[tabela("CLIENTE")].marcado);
}

TEST_F(JanelaConfig, TheAreaDetailShowsItsTablesWithTheirMarksAndRefusesMarks) {
    auto& j = abre();
    const auto financeiro = funcionalidade("FINANCEIRO");
    j.ListTablesClickCheck(tabela("DOCUREC"), true);
    // With no area chosen no detail is produced.
    EXPECT_FALSE(j.btnVisualizarTabelasClick(std::nullopt));
    const auto detalhe = j.btnVisualizarTabelasClick(financeiro);
    ASSERT_TRUE(detalhe);
    EXPECT_EQ(detalhe->legenda, "Funcionalidade: FINANCEIRO");
    EXPECT_THAT(detalhe->tabelas, Contains(ItemMarcado{"DOCUREC", true}));
    EXPECT_THAT(detalhe->tabelas, Contains(ItemMarcado{"MOVIBAN", false}));

    // Any click on a mark inside the detail list only shows this message.
    j.ListaFuncTabelaClickCheck();
    EXPECT_THAT(prompts.shown(),
                ElementsAre(testsupport::message(app::Icon::Information, app::TituloInformacao,
                                                 "Para marcar utilize a aba tabelas para "
                                                 "sincronização.")));
}

TEST_F(JanelaConfig, FinancialSwitchesFollowTheAreaOrTheirTables) {
    abre(); // the catalog arrives with the first opening
    cn.execute("UPDATE FUNCIONALIDADEOFFLINE SET INTEGRA = 'S' WHERE NOMEFUNCIONALIDADE = 'FINANCEIRO'");
    auto& j = abre();
    // A marked FINANCEIRO area turns on all three financial switches.
    EXPECT_TRUE(j.IntegraReceber());
    EXPECT_TRUE(j.IntegraPagar());
    EXPECT_TRUE(j.IntegraBanco());

    j.ListFuncClickCheck(funcionalidade("FINANCEIRO"), false);
    // With the area cleared, only MOVIBAN's own mark keeps the bank switch on.
    j.ListTablesClickCheck(tabela("MOVIBAN"), true);
    EXPECT_FALSE(j.IntegraReceber());
    EXPECT_FALSE(j.IntegraPagar());
    EXPECT_TRUE(j.IntegraBanco());
    j.GravaParametros();
    // The three switches, stored in order: receivables N, payables N, bank S.
    EXPECT_EQ(valor("SELECT INTEGRECEBER || INTEGPAGAR || INTEGBANCO FROM PARAWEB"), "NNS");
}

TEST_F(JanelaConfig, OkWithoutAClickOnAMarkSavesButLeavesTriggersAndAreasAlone) {
    auto& j = abre();
    j.campos.edtItens = "30";
    grava();
    ASSERT_TRUE(j.GravaConfiguracao()) << mostrados();
    // No click on a mark happened, so no trigger is dropped or created and no area row is updated.
    EXPECT_THAT(comecandoCom("CREATE TRIGGER"), IsEmpty());
    EXPECT_THAT(comecandoCom("DROP TRIGGER"), IsEmpty());
    EXPECT_THAT(comecandoCom("Update FuncionalidadeOffLine"), IsEmpty());
    EXPECT_EQ(valor("SELECT NROREGSINC FROM PARAWEB"), "30");
    // Saving still records one change item for PARAWEB listing the three financial switches.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MVINTEGGERAL WHERE TABELA = 'PARAWEB' AND ACAO = 'A' AND "
                    "ATUALIZARCAMPOS = 'INTEGRECEBER,INTEGPAGAR,INTEGBANCO'"),
              "1");
    EXPECT_THAT(prompts.shown(), IsEmpty());
}

TEST_F(JanelaConfig, OkAfterAClickDropsEveryListedTablesTriggersAndCreatesThemForTheMarkedOnes) {
    auto& j = abre();
    j.ListTablesClickCheck(tabela("CLIENTE"), true);
    j.ListTablesClickCheck(tabela("FORNECE"), true);
    ASSERT_TRUE(j.GravaConfiguracao()) << mostrados();
    // Saving after the clicks creates the marked tables' triggers, named after the table with the
    // _INC, _ALT and _EXC suffixes.
    EXPECT_TRUE(existeTrigger("CLIENTE_INC"));
    EXPECT_TRUE(existeTrigger("FORNECE_EXC"));

    auto& k = abre();
    EXPECT_TRUE(k.tabelas()[tabela("CLIENTE")].marcado);
    k.ListTablesClickCheck(tabela("FORNECE"), false);
    k.ListFuncClickCheck(funcionalidade("FINANCEIRO"), false);
    grava();
    ASSERT_TRUE(k.GravaConfiguracao()) << mostrados();
    // CLIENTE's triggers are recreated, while FORNECE, now cleared, has none.
    EXPECT_TRUE(existeTrigger("CLIENTE_ALT"));
    EXPECT_FALSE(existeTrigger("FORNECE_INC"));
    // One area update for each of the 18 areas, so FINANCEIRO is stored as N.
    EXPECT_EQ(comecandoCom("Update FuncionalidadeOffLine").size(), 18u);
    EXPECT_EQ(valor("SELECT INTEGRA FROM FUNCIONALIDADEOFFLINE WHERE NOMEFUNCIONALIDADE = 'FINANCEIRO'"),
              "N");
}

TEST_F(JanelaConfig, MarkingEverythingIsAChangeOfTheSelection) {
    auto& j = abre();
    j.MarcarTodas1Click();
    EXPECT_TRUE(j.selecaoAlterada());
    // Marking everything takes in PRECOSESPECIAIS, whose key cannot be recorded; the save stops,
    // the message names the table, and the window stays open.
    EXPECT_FALSE(j.GravaConfiguracao()); // a key of twelve fields cannot be recorded: said, and OK stays
    EXPECT_THAT(mostrados(), ::testing::HasSubstr("PRECOSESPECIAIS"));
    j.ListTablesClickCheck(tabela("PRECOSESPECIAIS"), false);
    // Once that one table is cleared, the save goes through and creates triggers for the rest.
    ASSERT_TRUE(j.GravaConfiguracao()) << mostrados();
    EXPECT_TRUE(existeTrigger("CLIENTE_INC"));
    EXPECT_TRUE(existeTrigger("PRODUTO_INC"));

    auto& k = abre();
    // Clearing everything is a change too, so the save drops the triggers.
    k.DesmarcarTodas1Click();
    EXPECT_TRUE(k.selecaoAlterada());
    ASSERT_TRUE(k.GravaConfiguracao()) << mostrados();
    EXPECT_FALSE(existeTrigger("CLIENTE_INC"));
}

TEST_F(JanelaConfig, LogOptionsLiveInCaminhoIni) {
    auto& j = abre();
    EXPECT_FALSE(j.campos.LogCompl);
    j.campos.LogCompl = true;
    // A full log writes Ativo=S under both LOG and LOGCOMPLETO, and the other sections of the file
    // are kept.
    ASSERT_TRUE(j.GravaConfiguracao()) << mostrados();
    base::IniFile ini(pasta / "caminho.ini");
    EXPECT_EQ(ini.readString("LOG", "Ativo"), "S");
    EXPECT_EQ(ini.readString("LOGCOMPLETO", "Ativo"), "S");
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "CAMINHO"), banco.path().string()); // kept
    EXPECT_TRUE(abre().campos.LogCompl);
    // A click that turns the log off also clears the full log option.
    janela->LogClick(false);
    EXPECT_FALSE(janela->campos.LogCompl);
}

TEST_F(JanelaConfig, AFailingSaveRollsBackAndKeepsTheWindowOpenWithTheDriversError) {
    auto& j = abre();
    // Dropping a column the save writes makes the parameters update fail inside its transaction.
    cn.execute("ALTER TABLE PARAWEB DROP QTDREGISTROSFILA");
    j.campos.edtItens = "77";
    // The single prompt carries the save prefix followed by the driver's reason; the transaction
    // is rolled back and the value typed is not stored.
    EXPECT_FALSE(j.GravaConfiguracao());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_THAT(prompts.shown()[0].text, ::testing::StartsWith("Erro ao gravar parametros. Motivo : "));
    EXPECT_FALSE(cn.inTransaction());
    EXPECT_NE(valor("SELECT COALESCE(NROREGSINC, 0) FROM PARAWEB"), "77");
}

// Another console (or an ERP screen) holding the parameters' row: OK gives up after the lock
// timeout, names the table, saves nothing, and saves once the row is free.
TEST_F(JanelaConfig, OkWhileTheParametersRowIsHeldNamesTheTableAndSavesNothing) {
    auto& j = abre();
    // The first save makes sure the parameters row exists before another attachment locks it.
    ASSERT_TRUE(j.GravaConfiguracao()) << mostrados();
    auto outra = banco.connect();
    outra->startTransaction();
    // An uncommitted update from the other attachment holds the row until its rollback.
    outra->execute("UPDATE PARAWEB SET NROREGSINC = NROREGSINC");
    j.campos.edtItens = "77";
    // The save gives up after the lock timeout with one prompt naming PARAWEB, and no transaction
    // is left open on the main connection.
    EXPECT_FALSE(j.GravaConfiguracao());
    ASSERT_EQ(prompts.shown().size(), 1u) << mostrados();
    EXPECT_THAT(prompts.shown()[0].text,
                ::testing::StartsWith("Erro ao gravar parametros. Motivo : A tabela PARAWEB está em uso por "
                                      "outra conexão"));
    EXPECT_FALSE(cn.inTransaction());
    outra->rollback();
    EXPECT_NE(valor("SELECT NROREGSINC FROM PARAWEB"), "77");
    // Once the row is free, the same window saves the value it still holds.
    ASSERT_TRUE(j.GravaConfiguracao()) << mostrados();
    EXPECT_EQ(valor("SELECT NROREGSINC FROM PARAWEB"), "77");
}

// A step that fails on its own shows its own text, and what it joined goes back with it: the
// parameters are not left saved without their change item.
TEST_F(JanelaConfig, AFailingChangeItemShowsItsOwnTextAndTheParametersGoBackWithIt) {
    auto& j = abre();
    // Any insert into MVINTEGGERAL now raises E_SEM_ITENS, so the change-item step of the save
    // fails.
    db::runScript(cn, R"(
CREATE EXCEPTION E_SEM_ITENS 'sem itens novos';
SET TERM ^;
CREATE TRIGGER MVINTEGGERAL_BI_TESTE FOR MVINTEGGERAL ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN EXCEPTION E_SEM_ITENS; END^
SET TERM ;^
)");
    j.campos.edtItens = "77";
    EXPECT_FALSE(j.GravaConfiguracao());
    ASSERT_EQ(prompts.shown().size(), 1u) << mostrados();
    // The prompt is that step's own text, followed by the exception message.
    EXPECT_THAT(prompts.shown()[0].text,
                ::testing::StartsWith("Falha ao gravar integração da tabela ParaWeb. Motivo: "));
    EXPECT_THAT(prompts.shown()[0].text, ::testing::HasSubstr("sem itens novos"));
    EXPECT_FALSE(cn.inTransaction());
    // The parameters row inserted in the same transaction went back with it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAWEB"), "0");
}

TEST_F(JanelaConfig, AnOpeningUpgradeThatFailsIsShownAndTheWindowOpensWithoutLists) {
    // Dropping a column the opening upgrade needs makes the opening fail.
    cn.execute("ALTER TABLE INTEGMAQUINA DROP DATAATUAL");
    auto& j = abre();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_THAT(prompts.shown()[0].text, ::testing::StartsWith("Erro ao atualizar campos. Motivo: "));
    EXPECT_THAT(j.tabelas(), IsEmpty());
    EXPECT_THAT(j.funcionalidades(), IsEmpty());
    // After the failure the progress window still gets its last report, and both lists stay empty.
    EXPECT_EQ(progresso.back(), std::make_pair(0, true));
}

// One upgrade at a time: while another run holds the lock the window says so and opens empty,
// and then OK and "Testar" save nothing, since what they would write over the stored settings
// are the empty fields of a window that never loaded them.
TEST_F(JanelaConfig, WhileAnotherUpgradeRunsTheWindowOpensEmptyAndSavesNothing) {
    abre();
    // Closed and released, so the next window is a new one, created without opening it.
    janela->FormClose();
    janela.reset();
    // Stored settings that a save from an unloaded window would otherwise overwrite.
    cn.execute("INSERT INTO PARAWEB (NROREGSINC, EMAILERROCLIENTE) VALUES (42, 'ti@cliente.com')");
    {
        // The window holds the lock only while its upgrade runs.
        integracao::BloqueioAtualizacao depois(cn, std::chrono::milliseconds(0), "OUTRA");
    }
    // Held until the end of the test and named CAIXA-7, the machine the prompt is expected to
    // report.
    integracao::BloqueioAtualizacao outro(cn, std::chrono::milliseconds(0), "CAIXA-7");
    progresso.clear();
    auto& j = nova();
    // With no wait allowed, FormCreate gives up on the lock at once.
    j.esperaBloqueio = std::chrono::milliseconds(0);
    j.FormCreate();

    ASSERT_EQ(prompts.shown().size(), 1u) << mostrados();
    EXPECT_THAT(prompts.shown()[0].text,
                ::testing::StartsWith("Outra atualização da estrutura da integração está em andamento nesta "
                                      "base de dados (máquina CAIXA-7, iniciada em "));
    // No upgrade ran: the only progress report is the last one.
    EXPECT_THAT(progresso, ElementsAre(std::make_pair(0, true)));
    EXPECT_THAT(j.tabelas(), IsEmpty());

    j.campos.edtItens = "7";
    j.campos.chkAutenticado = false;
    j.campos.chkEnviarEmailSuporte = true;
    j.campos.edtEmailSuporte = "suporte@exemplo.com.br";
    EXPECT_FALSE(j.GravaConfiguracao());
    j.TestaEnvioEmail();
    // Both OK and "Testar" refuse with SemParametros, and the stored 42 and e-mail stay.
    ASSERT_EQ(prompts.shown().size(), 3u) << mostrados();
    EXPECT_EQ(prompts.shown()[1].text, ConfigServer::SemParametros);
    EXPECT_EQ(prompts.shown()[2].text, ConfigServer::SemParametros);
    EXPECT_EQ(valor("SELECT NROREGSINC FROM PARAWEB"), "42");
    EXPECT_EQ(valor("SELECT EMAILERROCLIENTE FROM PARAWEB"), "ti@cliente.com");
}

// Without the second connection the lists are not read: OK would write the financial switches
// of areas and tables it never saw (all "N", spread to the branches), so it saves nothing.
TEST_F(JanelaConfig, WithoutTheSecondConnectionOkSavesNothing) {
    abre();
    janela->FormClose();
    janela.reset();
    cn.execute("INSERT INTO PARAWEB (NROREGSINC, INTEGRECEBER) VALUES (42, 'S')");
    // New attachments are refused once a row says so.
    db::runScript(cn, R"(
CREATE TABLE SEM_CONEXOES (X INTEIRO);
CREATE EXCEPTION E_SEM_CONEXOES 'conexões recusadas';
SET TERM ^;
CREATE TRIGGER RECUSA_CONEXOES ACTIVE ON CONNECT AS
BEGIN IF (EXISTS (SELECT 1 FROM SEM_CONEXOES)) THEN EXCEPTION E_SEM_CONEXOES; END^
SET TERM ;^
)");
    // Refused from the end of the opening upgrade on: the main attachment keeps working.
    ConfigServer j(contexto, ConfigServer::Ligacoes{[&](int, bool fechar) {
                                                        if (fechar)
                                                            cn.execute("INSERT INTO SEM_CONEXOES VALUES (1)");
                                                    },
                                                    {}});
    j.FormCreate();

    ASSERT_EQ(prompts.shown().size(), 1u) << mostrados();
    EXPECT_THAT(prompts.shown()[0].text,
                ::testing::StartsWith("Não foi possível conectar ao bando de dados !\rErro: "));
    EXPECT_THAT(prompts.shown()[0].text, ::testing::HasSubstr("conexões recusadas"));
    // The fields still load through the main attachment, while the lists stay empty because the
    // second connection was refused.
    EXPECT_EQ(j.campos.edtItens, "42");
    EXPECT_THAT(j.funcionalidades(), IsEmpty());
    EXPECT_FALSE(j.GravaConfiguracao());
    j.TestaEnvioEmail();
    ASSERT_EQ(prompts.shown().size(), 3u) << mostrados();
    EXPECT_EQ(prompts.shown()[1].text, ConfigServer::SemParametros);
    EXPECT_EQ(prompts.shown()[2].text, ConfigServer::SemParametros);
    // Both saving paths were refused, so the stored 42 and S stay.
    EXPECT_EQ(valor("SELECT NROREGSINC || INTEGRECEBER FROM PARAWEB"), "42S");
    j.FormClose();
    // Removes the row last, so later attachments are accepted again.
    cn.execute("DELETE FROM SEM_CONEXOES");
}

// OK does schema work too: while another upgrade runs it says so and saves nothing.
TEST_F(JanelaConfig, OkWhileAnotherUpgradeRunsSavesNothing) {
    auto& j = abre();
    // With no wait allowed, the save gives up at once while another run holds the lock.
    j.esperaBloqueio = std::chrono::milliseconds(0);
    j.campos.edtItens = "77";
    j.campos.LogCompl = true;
    {
        // The lock lives only inside this block, so the second save below finds it free.
        integracao::BloqueioAtualizacao outro(cn, std::chrono::milliseconds(0), "CAIXA-7");
        EXPECT_FALSE(j.GravaConfiguracao());
    }
    ASSERT_EQ(prompts.shown().size(), 1u) << mostrados();
    EXPECT_THAT(prompts.shown()[0].text,
                ::testing::StartsWith("Outra atualização da estrutura da integração"));
    // The refused save wrote neither the parameters row nor the full-log option in the ini file.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAWEB"), "0");
    EXPECT_EQ(base::IniFile(pasta.caminhoIni()).readString("LOGCOMPLETO", "Ativo"), "");

    ASSERT_TRUE(j.GravaConfiguracao()) << mostrados();
    EXPECT_EQ(valor("SELECT NROREGSINC FROM PARAWEB"), "77");
}

// The one-time fill of TRANSFESTOQUE.DATASINC runs when the window closes, whether this opening
// added the column or an earlier run added it and never got to the fill.
TEST_F(JanelaConfig, ClosingFinishesTheDataSincFillTheOpeningLeftDue) {
    // semData counts transfers still without DATASINC; pendentes counts the pending dataSinc
    // tasks.
    const auto semData = [&] { return valor("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL"); };
    const auto pendentes = [&] {
        return valor("SELECT COUNT(*) FROM INTEGPENDENCIA WHERE TAREFA = '" +
                     std::string(schema::pendencia::dataSinc) + "'");
    };
    {
        // A run that died after adding the column.
        schema::TRotinasComunsConfiguracao rotinas(cn);
        db::Query query(cn);
        // Runs the field upgrade straight on the connection, leaving the column added and its fill
        // recorded as pending.
        ASSERT_TRUE(integracao::AtualizaCamposIntegracao(rotinas, cn, query).dataSincPendente);
    }
    ASSERT_NE(semData(), "0");
    ASSERT_EQ(pendentes(), "1");

    abre();
    // The opening does not do the fill; the transfers still lack the date.
    EXPECT_NE(semData(), "0");
    janela->FormClose();
    janela.reset();
    EXPECT_THAT(prompts.shown(), IsEmpty()) << mostrados();
    // The close did the fill and cleared the pending task, showing no prompt.
    EXPECT_EQ(semData(), "0");
    EXPECT_EQ(pendentes(), "0");

    // Nothing due: closing touches no transfer.
    cn.execute("UPDATE TRANSFESTOQUE SET DATASINC = NULL");
    abre();
    janela->FormClose();
    janela.reset();
    EXPECT_NE(semData(), "0");
}

// The versions the opening's purge deleted are collected before the window opens, not left
// to the next reader of the change log (a replication process, the next opening).
// The opening's purge leaves the collection of what it deleted to an attachment of its own,
// beside the window: waited for, it leaves nothing for the next reader; a close stops it and
// leaves no attachment behind, unless the console takes it over.
TEST_F(JanelaConfig, TheOpeningCollectsWhatItsPurgeDeletedBesideTheWindow) {
    abre();
    janela->FormClose();
    janela.reset();
    // Delivered items for the next opening's purge to delete.
    testsupport::insereItensEntregues(cn, 300);
    abre();
    // The purge left no delivered items in the change log.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MVINTEGGERAL WHERE ORDEM >= 1000000"), "0");
    janela->aguardaRecolha();
    // After waiting for the collection, reading leaves fewer than 20 dead versions.
    EXPECT_LT(testsupport::versoesMortasAoLer(banco), 20); // at most a few of the system tables its DDL rewrote

    janela->FormClose();
    janela.reset();
    testsupport::insereItensEntregues(cn, 3000);
    abre();
    // Closed without waiting for the collection.
    janela->FormClose();
    // Exactly one user attachment remains, so the collection's own attachment is gone after the
    // close.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MVINTEGGERAL WHERE ORDEM >= 1000000"), "0");

    // Where the console keeps it, the close hands it over instead, and it runs to its end.
    std::unique_ptr<db::BackgroundWork> mantido;
    // The context now keeps background work, so the close hands the collection over instead of
    // stopping it.
    contexto.mantemEmSegundoPlano = [&](std::unique_ptr<db::BackgroundWork> t) { mantido = std::move(t); };
    janela.reset();
    testsupport::insereItensEntregues(cn, 3000);
    abre();
    janela->FormClose();
    ASSERT_NE(mantido, nullptr);
    // wait() returns an empty optional after the handed-over work runs to its end.
    EXPECT_EQ(mantido->wait(), std::nullopt);
    mantido.reset();
    // Only after that work finishes do few dead versions remain.
    EXPECT_LT(testsupport::versoesMortasAoLer(banco), 20);
    EXPECT_THAT(prompts.shown(), IsEmpty());
}

} // namespace
} // namespace config::teste
