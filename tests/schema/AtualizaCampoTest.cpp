/*
 * Exercises fbAtualizaEstruturaCampo, which brings one field of a table to a given domain,
 * nullability and default. It creates a missing table around that field, adds a missing field,
 * switches a differing domain, fills NULLs with the default, and sets or clears NOT NULL. Each
 * test lays out a schema with executa, makes the call, then checks the statements recorded by
 * testsupport::Gravador, the system tables and the data. Failures are read as text through erroDe;
 * their prefix names the routine, the table and the field before the server's message. Most tests
 * end by asserting that the routine left no transaction open on cn.
 */
#include "EsquemaTest.h"
#include "RetratoEsquema.h"

#include "db/Error.h"
#include "schema/Erro.h"

#include <gmock/gmock.h>

using namespace schematest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
namespace tipo = schema::tipo;

namespace {

// Fixture that only adds a NOT NULL probe over the shared connection and routines.
class AtualizaCampo : public EsquemaTest {
protected:
    // fbExisteObjeto takes the object name before its table, so the field goes first; the result
    // is true only when the field carries NOT NULL.
    bool naoNulo(const char* tabela, const char* campo) {
        return rotinas.fbExisteObjeto(cn, campo, tabela, tipo::campoNaoNulo);
    }
};

TEST_F(AtualizaCampo, CreatesAMissingTableWithTheFieldThenAddsTheNext) {
    // Recording starts here. comecandoCom then keeps only the texts with the given prefix, with
    // leading blanks ignored.
    testsupport::Gravador gravador(cn);
    // The table is missing, so it is created around this single field and the call reports true.
    EXPECT_TRUE(
        rotinas.fbAtualizaEstruturaCampo(cn, query, "IGFMAQUINA", "MAQUINA", "CHAR2", "NOT NULL", ""));
    // The NOT NULL goes straight into the CREATE TABLE, so no separate ALTER is needed for it.
    EXPECT_THAT(gravador.comecandoCom({"CREATE TABLE"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("CREATE TABLE IGFMAQUINA(MAQUINA CHAR2 NOT NULL)"));
    // The fill runs on the new, empty table as well.
    EXPECT_THAT(gravador.comecandoCom({"UPDATE IGFMAQUINA"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("UPDATE IGFMAQUINA SET MAQUINA= \"\" WHERE MAQUINA IS NULL"));
    // The new table holds only the field of the call.
    EXPECT_THAT(
        coluna("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'IGFMAQUINA'"),
        ElementsAre("MAQUINA"));
    EXPECT_TRUE(naoNulo("IGFMAQUINA", "MAQUINA"));

    // On the now existing table the next field is added; an empty nullability leaves it nullable.
    EXPECT_TRUE(rotinas.fbAtualizaEstruturaCampo(cn, query, "IGFMAQUINA", "INTERVALO", "VARCHAR4", "", ""));
    EXPECT_EQ(rotinas.fbTipoCampo("IGFMAQUINA", "INTERVALO"), "VARCHAR4");
    EXPECT_FALSE(naoNulo("IGFMAQUINA", "INTERVALO"));
    // The routine commits its own work.
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaCampo, SwitchesTheDomainKeepingDataAndNullability) {
    executa(R"(
        CREATE TABLE TABINTE (TABELA VARCHAR10 NOT NULL, OUTRO VARCHAR10);
        COMMIT;
        INSERT INTO TABINTE VALUES ("CLIENTES", "A");
    )");
    testsupport::Gravador gravador(cn);
    // "" asks for a nullable field: the switch of domain does not look at it.
    rotinas.fbAtualizaEstruturaCampo(cn, query, "TABINTE", "TABELA", "VARCHAR30", "", "");
    EXPECT_THAT(gravador.comecandoCom({"ALTER TABLE"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("ALTER TABLE TABINTE ALTER TABELA TYPE VARCHAR30"));
    EXPECT_EQ(rotinas.fbTipoCampo("TABINTE", "TABELA"), "VARCHAR30");
    // Contrast with SetsNotNullAfterFillingTheNullsWithTheDefault, where "" on an unchanged domain
    // clears NOT NULL: here only the type statement runs, and the flag survives.
    EXPECT_TRUE(naoNulo("TABINTE", "TABELA"));
    EXPECT_EQ(db::asString(valor("SELECT TABELA FROM TABINTE")), "CLIENTES");
    // The widened field now takes this name of exactly 30 characters, and OUTRO still takes NULL.
    executa("INSERT INTO TABINTE VALUES (\"UM NOME COM MAIS DE DEZ LETRAS\", NULL);");
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaCampo, ARefusedDomainSwitchNamesTableAndField) {
    executa("CREATE TABLE T (C VARCHAR30);");
    auto erro = erroDe([&] { rotinas.fbAtualizaEstruturaCampo(cn, query, "T", "C", "VARCHAR10", "", ""); });
    // The field name is followed by "Exceção: " with no separator, then the server's text.
    EXPECT_THAT(erro, StartsWith("fbAtualizaEstruturaCampo - TAB:T CAMP:CExceção: "));
    EXPECT_THAT(erro, HasSubstr("at least 30 characters"));
    // The refused shrink from 30 to 10 leaves the domain as it was.
    EXPECT_EQ(rotinas.fbTipoCampo("T", "C"), "VARCHAR30");
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaCampo, FillsNullsWithTheDefaultOnEveryCallWithoutCapture) {
    criaParatlm();
    executa(R"(
        CREATE TABLE IGFMAQUINA (MAQUINA CHAR2, MAQUINAECF VARCHAR4);
        COMMIT;
        INSERT INTO IGFMAQUINA VALUES ("01", NULL);
        INSERT INTO IGFMAQUINA VALUES ("02", "0007");
    )");
    // With capture in place, the test later expects three active triggers on IGFMAQUINA and one
    // capture row for a plain insert.
    criaCaptura("IGFMAQUINA");

    // Only NULLs are filled: row 01 gets 0000 and row 02 keeps 0007.
    rotinas.fbAtualizaEstruturaCampo(cn, query, "IGFMAQUINA", "MAQUINAECF", "VARCHAR4", "", "0000");
    EXPECT_THAT(coluna("SELECT MAQUINAECF FROM IGFMAQUINA ORDER BY MAQUINA"), ElementsAre("0000", "0007"));

    executa("INSERT INTO IGFMAQUINA VALUES (\"03\", NULL);");
    const auto capturadosAntes = capturados();
    EXPECT_EQ(capturadosAntes, 1); // the capture works: the plain insert was recorded
    // The same call with an unchanged domain fills again, so the fill is not tied to creating the
    // field: row 03 gets 0000.
    rotinas.fbAtualizaEstruturaCampo(cn, query, "IGFMAQUINA", "MAQUINAECF", "VARCHAR4", "", "0000");
    EXPECT_THAT(coluna("SELECT MAQUINAECF FROM IGFMAQUINA ORDER BY MAQUINA"),
                ElementsAre("0000", "0007", "0000"));
    // The fill left no capture row, so capture was kept off for it.
    EXPECT_EQ(capturados(), capturadosAntes);
    // The switch in PARATLM is back at 0 after the call.
    EXPECT_EQ(inteiro("SELECT INTEGGERAL FROM PARATLM"), 0);
    // All three capture triggers are active again.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'IGFMAQUINA' "
                      "AND RDB$TRIGGER_INACTIVE = 0"),
              3);
}

TEST_F(AtualizaCampo, AddsAFieldWithItsDefaultDeclaredAndWritten) {
    executa(R"(
        CREATE TABLE PARAWEB (NROREGSINC INTEIRO);
        COMMIT;
        INSERT INTO PARAWEB VALUES (10);
    )");
    testsupport::Gravador gravador(cn);
    // The default holds a single quote, to check how it is quoted.
    rotinas.fbAtualizaEstruturaCampo(cn, query, "PARAWEB", "EMAILERRO", "VARCHAR50", "", "o'suporte");
    // The quote is doubled inside the DEFAULT literal, and the text ends with a blank.
    EXPECT_THAT(gravador.comecandoCom({"ALTER TABLE"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("ALTER TABLE PARAWEB ADD EMAILERRO VARCHAR50 DEFAULT 'o''suporte' "));
    // The existing row receives the default, and so do later inserts that omit the field.
    EXPECT_EQ(db::asString(valor("SELECT EMAILERRO FROM PARAWEB")), "o'suporte");
    executa("INSERT INTO PARAWEB (NROREGSINC) VALUES (20);");
    EXPECT_EQ(db::asString(valor("SELECT EMAILERRO FROM PARAWEB WHERE NROREGSINC = 20")), "o'suporte");
}

TEST_F(AtualizaCampo, ADefaultWithDoubleQuotesIsWrittenAsItIs) {
    executa(R"(
        CREATE TABLE PARAWEB (NROREGSINC INTEIRO, REMETENTE VARCHAR50);
        COMMIT;
        INSERT INTO PARAWEB VALUES (10, NULL);
    )");
    // A default with double quotes and angle brackets comes back exactly as given.
    rotinas.fbAtualizaEstruturaCampo(cn, query, "PARAWEB", "REMETENTE", "VARCHAR50", "", "\"Loja\" <a@b>");
    EXPECT_EQ(db::asString(valor("SELECT REMETENTE FROM PARAWEB")), "\"Loja\" <a@b>");
}

TEST_F(AtualizaCampo, AMissingDomainFailsBeforeTouchingTheTable) {
    executa("CREATE TABLE T (A INTEIRO);");
    auto antes = retratoEsquema(cn);
    testsupport::Gravador gravador(cn);
    auto erro = erroDe([&] { rotinas.fbAtualizaEstruturaCampo(cn, query, "T", "B", "NAOEXISTE", "", "X"); });
    // Unlike other failures, this message names no table or field, and no ALTER ran before it.
    EXPECT_EQ(erro, "fbAtualizaEstruturaCampo - Exceção: Dominio não existe NAOEXISTE");
    EXPECT_TRUE(gravador.comecandoCom({"ALTER"}, testsupport::Gravador::Brancos::Ignorados).empty());
    // The schema snapshot is unchanged.
    EXPECT_EQ(retratoEsquema(cn), antes);
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaCampo, OnAMissingTableTheDomainIsNotProbedAndCreateTableFails) {
    auto erro =
        erroDe([&] { rotinas.fbAtualizaEstruturaCampo(cn, query, "NOVA", "B", "NAOEXISTE", "", ""); });
    // The prefix is fbAtualizaEstruturaTabela's, so the missing domain surfaced at CREATE TABLE
    // rather than at a domain probe.
    EXPECT_THAT(erro, StartsWith("fbAtualizaEstruturaTabela TAB:NOVA CAMP:B"));
    EXPECT_THAT(erro, HasSubstr("NAOEXISTE"));
    // The failed CREATE leaves no table behind.
    EXPECT_FALSE(rotinas.fbExisteObjeto(cn, "", "NOVA", tipo::tabela));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaCampo, TheCreateTableFailureCarriesTheServerTextRightAfterTheField) {
    std::string doServidor;
    try {
        // The same CREATE is run directly first, to obtain the server's own text for it.
        cn.execute("CREATE TABLE NOVA(B NAOEXISTE )");
        ADD_FAILURE() << "o servidor aceitou um domínio inexistente";
    } catch (const db::Error& e) {
        doServidor = e.what();
    }
    ASSERT_FALSE(doServidor.empty());
    testsupport::Gravador gravador(cn);
    // The message is the prefix followed directly by the server's text.
    EXPECT_EQ(erroDe([&] { rotinas.fbAtualizaEstruturaTabela(cn, query, "NOVA", "B", "NAOEXISTE", ""); }),
              "fbAtualizaEstruturaTabela TAB:NOVA CAMP:B" + doServidor);
    // The routine ran exactly one statement, with a blank before the closing parenthesis.
    EXPECT_THAT(gravador.textos(), ElementsAre("CREATE TABLE NOVA(B NAOEXISTE )"));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaCampo, SetsNotNullAfterFillingTheNullsWithTheDefault) {
    executa(R"(
        CREATE TABLE INTEGRECEB (ORDEM INTEIRO, MAQUINAECF VARCHAR4);
        COMMIT;
        INSERT INTO INTEGRECEB VALUES (1, NULL);
        INSERT INTO INTEGRECEB VALUES (2, "0009");
    )");
    // Lower-case "not null" is honoured. The NULL of row 1 is filled with 0000 first, so the
    // constraint can be set.
    rotinas.fbAtualizaEstruturaCampo(cn, query, "INTEGRECEB", "MAQUINAECF", "VARCHAR4", "not null", "0000");
    EXPECT_TRUE(naoNulo("INTEGRECEB", "MAQUINAECF"));
    // Row 2 keeps its own value, 0009.
    EXPECT_THAT(coluna("SELECT MAQUINAECF FROM INTEGRECEB ORDER BY ORDEM"), ElementsAre("0000", "0009"));

    // and clears it when the nullability no longer asks for it
    rotinas.fbAtualizaEstruturaCampo(cn, query, "INTEGRECEB", "MAQUINAECF", "VARCHAR4", "", "");
    EXPECT_FALSE(naoNulo("INTEGRECEB", "MAQUINAECF"));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaCampo, NotNullWithoutADefaultOverNullsFailsNamingTableAndField) {
    executa(R"(
        CREATE TABLE INTEGRECEB (ORDEM INTEIRO, CODEMPRESA CHAR2);
        COMMIT;
        INSERT INTO INTEGRECEB VALUES (1, NULL);
    )");
    auto erro = erroDe([&] {
        // No default is given, so the NULL of row 1 stays and the server refuses NOT NULL.
        rotinas.fbAtualizaEstruturaCampo(cn, query, "INTEGRECEB", "CODEMPRESA", "CHAR2", "NOT NULL", "");
    });
    EXPECT_THAT(erro, StartsWith("fbAtualizaEstruturaCampo - TAB:INTEGRECEB CAMP:CODEMPRESAExceção: "));
    EXPECT_THAT(erro, HasSubstr("NULLs present"));
    // The field stays nullable after the refusal.
    EXPECT_FALSE(naoNulo("INTEGRECEB", "CODEMPRESA"));
    EXPECT_FALSE(cn.inTransaction());

    // the same for a new field over existing rows
    erro = erroDe([&] {
        // A new NOT NULL field without a default, over one existing row, is refused as well.
        rotinas.fbAtualizaEstruturaCampo(cn, query, "INTEGRECEB", "NOVO", "INTEIRO", "NOT NULL", "");
    });
    EXPECT_THAT(erro, StartsWith("fbAtualizaEstruturaCampo - TAB:INTEGRECEB CAMP:NOVOExceção: "));
    // The field is not left behind: it does not exist after the failure.
    EXPECT_FALSE(rotinas.fbExisteObjeto(cn, "NOVO", "INTEGRECEB", tipo::campo));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaCampo, CommitsWhatTheCallerLeftOpenFirst) {
    executa("CREATE TABLE T (A INTEIRO);");
    // A second connection sees only what cn committed.
    auto outra = banco.connect();
    cn.startTransaction();
    cn.execute("INSERT INTO T VALUES (1)");
    // The field already matches, so the schema does not change, yet the insert the caller left
    // pending gets committed.
    rotinas.fbAtualizaEstruturaCampo(cn, query, "T", "A", "INTEIRO", "", "");
    EXPECT_FALSE(cn.inTransaction());
    // The other connection sees the committed row.
    EXPECT_EQ(db::asInt(outra->scalar("SELECT COUNT(*) FROM T")), 1);
}

} // namespace
