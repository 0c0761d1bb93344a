/*
 * Tests the metadata probes against a live database whose schema the fixture builds:
 * fbExisteObjeto for each kind of object, fbTipoCampo, fbCamposIndice, LeChavePrimaria and the
 * free functions ExisteTabela and ExisteCampo. INTEGMAQUINA has a three-field primary key, an
 * index, a trigger and a NOT NULL field beside a nullable one, and a generator exists beside it.
 * VAZIA_DE_CAMPOS_NAO has none of these, so every probe gets a present case and an absent one.
 * Where the text sent matters, a Gravador attached to the connection captures each statement with
 * its bound parameters, and the tests compare both byte for byte.
 */
#include "EsquemaTest.h"

#include "db/Error.h"
#include "schema/Erro.h"
#include "schema/ExisteTabela.h"

#include <gmock/gmock.h>

using namespace schematest;
using schema::ChavePrimaria;
using testing::HasSubstr;
namespace tipo = schema::tipo;

namespace {

class SondasMetadados : public EsquemaTest {
protected:
    SondasMetadados() {
        // VAZIA_DE_CAMPOS_NAO holds only X, so it is the table where every field, index,
        // constraint and trigger looked up is absent; SET TERM lets the trigger body end with ^
        // and restores the terminator afterwards.
        executa(R"(
            CREATE TABLE INTEGMAQUINA (ORDEM INTEIRO NOT NULL, MAQUINA CHAR2 NOT NULL, MAQUINAECF VARCHAR4 NOT NULL,
                                       ATUALIZOU VARCHAR1);
            CREATE TABLE VAZIA_DE_CAMPOS_NAO (X INTEIRO);
            COMMIT;
            ALTER TABLE INTEGMAQUINA ADD CONSTRAINT PK_INTEGMAQUINA PRIMARY KEY (ORDEM, MAQUINA, MAQUINAECF);
            CREATE INDEX IDXINTMAQATUALIZ ON INTEGMAQUINA (MAQUINA, ATUALIZOU);
            CREATE GENERATOR G_ORDEMINTEG;
            SET TERM ^;
            CREATE TRIGGER INTEGMAQUINA_BI FOR INTEGMAQUINA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END^
            SET TERM ;^
        )");
    }
};

// One probe row: the name and table passed to fbExisteObjeto, a kind code from schema::tipo, and
// the answer expected.
struct CasoObjeto {
    const char* nome;
    const char* tabela;
    int tipo;
    bool existe;
};

TEST_F(SondasMetadados, FbExisteObjetoAnswersEveryKindInAnyLetterCase) {
    // Letter case differs on purpose: names are matched as stored in upper case. "qualquer coisa"
    // with tipo::tabela still answers true, since that kind looks only at the table. campoNaoNulo
    // tells MAQUINA (NOT NULL) from ATUALIZOU (nullable). O'BRIEN goes to the kinds whose text
    // inlines the name, where the quote must not break the statement.
    const CasoObjeto casos[] = {
        {"inteiro", "", tipo::dominio, true},
        {"INEXISTENTE", "", tipo::dominio, false},
        {"qualquer coisa", "IntegMaquina", tipo::tabela, true}, // the name is not used
        {"", "NAOEXISTE", tipo::tabela, false},
        {"maquinaEcf", "integmaquina", tipo::campo, true},
        {"MAQUINAECF", "VAZIA_DE_CAMPOS_NAO", tipo::campo, false},
        {"idxintmaqatualiz", "INTEGMAQUINA", tipo::indice, true},
        {"IDXINTMAQATUALIZ", "VAZIA_DE_CAMPOS_NAO", tipo::indice, false},
        {"pk_integmaquina", "integmaquina", tipo::constraint, true},
        {"PK_OUTRA", "INTEGMAQUINA", tipo::constraint, false},
        {"integmaquina_bi", "IntegMaquina", tipo::trigger, true},
        {"INTEGMAQUINA_BI", "VAZIA_DE_CAMPOS_NAO", tipo::trigger, false},
        {"O'BRIEN", "INTEGMAQUINA", tipo::trigger, false}, // the quote is doubled, not a syntax error
        {"g_ordemInteg", "", tipo::generator, true},
        {"G_NENHUM", "", tipo::generator, false},
        {"maquina", "integmaquina", tipo::campoNaoNulo, true},
        {"ATUALIZOU", "INTEGMAQUINA", tipo::campoNaoNulo, false},
        {"NAOEXISTE", "INTEGMAQUINA", tipo::campoNaoNulo, false},
        {"O'BRIEN", "O'BRIEN", tipo::campoNaoNulo, false},
    };
    // EXPECT keeps going after a failing row, so the streamed text names the row that failed.
    for (const auto& c : casos)
        EXPECT_EQ(rotinas.fbExisteObjeto(cn, c.nome, c.tabela, c.tipo), c.existe)
            << "tipo " << c.tipo << " nome " << c.nome << " tabela " << c.tabela;
}

// Codes outside the kinds the routine knows must raise schema::Erro instead of answering false.
TEST_F(SondasMetadados, FbExisteObjetoRefusesKindsItDoesNotKnow) {
    for (int tipoDesconhecido : {5, 9, -1})
        EXPECT_THROW(rotinas.fbExisteObjeto(cn, "INTEIRO", "INTEGMAQUINA", tipoDesconhecido), schema::Erro);
}

// The expected statement of one kind, with its parameters as (name, text) pairs in sending order;
// an empty list means the names are inlined as literals.
struct CasoTexto {
    int tipo;
    std::string sql;
    std::vector<std::pair<std::string, std::string>> parametros;
};

// Every kind is called with "nome'x" and "tab", so the texts show the upper-casing (NOME'X, TAB)
// and the two ways the quote is handled. It is bound as a parameter for most kinds, but doubled
// into 'NOME''X' for trigger and campoNaoNulo. The tabela kind sends only the table. Blanks and
// \r\n are part of the comparison.
TEST_F(SondasMetadados, FbExisteObjetoSendsTheStatementOfEachKind) {
    const CasoTexto casos[] = {
        {tipo::dominio,
         "SELECT COUNT(*) EXISTE FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :VERIFICACAO",
         {{"VERIFICACAO", "NOME'X"}}},
        {tipo::tabela,
         "SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :VERIFICATABELA ",
         {{"VERIFICATABELA", "TAB"}}},
        {tipo::campo,
         "SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = :VERIFICACAMPO \r\n"
         "AND RDB$RELATION_NAME = :VERIFICATABELA ",
         {{"VERIFICACAMPO", "NOME'X"}, {"VERIFICATABELA", "TAB"}}},
        {tipo::indice,
         "SELECT COUNT(*) EXISTE FROM RDB$INDICES WHERE RDB$INDEX_NAME = :VERIFICAINDEX \r\n"
         "AND RDB$RELATION_NAME = :VERIFICATABELA",
         {{"VERIFICAINDEX", "NOME'X"}, {"VERIFICATABELA", "TAB"}}},
        {tipo::constraint,
         "SELECT COUNT(*) EXISTE FROM RDB$RELATION_CONSTRAINTS \r\n"
         "WHERE RDB$CONSTRAINT_NAME = :VERIFICACONSTRAINT AND RDB$RELATION_NAME = :VERIFICATABELA",
         {{"VERIFICACONSTRAINT", "NOME'X"}, {"VERIFICATABELA", "TAB"}}},
        {tipo::trigger,
         "Select Count(*) As Existe                From Rdb$Triggers                        Where "
         "Rdb$Trigger_name = "
         "'NOME''X'  And Rdb$Relation_name = 'TAB'  And Rdb$Flags = 1       ",
         {}},
        {tipo::generator,
         "Select Count(*) Existe From RDB$Generators Where RDB$Generator_Name = :Verificacao",
         {{"VERIFICACAO", "NOME'X"}}},
        {tipo::campoNaoNulo,
         "SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'NOME''X'  AND "
         "RDB$RELATION_NAME = "
         "'TAB'",
         {}},
    };
    for (const auto& c : casos) {
        // A fresh recorder per case makes this call's statement the only event. The ASSERT stops
        // the case before front() could be read from an empty list.
        testsupport::Gravador gravador(cn);
        rotinas.fbExisteObjeto(cn, "nome'x", "tab", c.tipo);
        ASSERT_EQ(gravador.eventos().size(), 1u) << "tipo " << c.tipo;
        const auto& evento = gravador.eventos().front();
        EXPECT_EQ(evento.sql, c.sql) << "tipo " << c.tipo;
        std::vector<std::pair<std::string, std::string>> enviados;
        // db::asString turns each bound value into text, so the pairs compare directly with the
        // expected strings.
        for (const auto& [nome, valor] : evento.params)
            enviados.emplace_back(nome, db::asString(valor));
        EXPECT_EQ(enviados, c.parametros) << "tipo " << c.tipo;
    }
}

// The field's domain comes back as exactly "VARCHAR4", with no padding; an unknown field or
// unknown table both give an empty string.
TEST_F(SondasMetadados, FbTipoCampoGivesTheTrimmedDomainOrNothing) {
    EXPECT_EQ(rotinas.fbTipoCampo("integmaquina", "MaquinaEcf"), "VARCHAR4");
    EXPECT_EQ(rotinas.fbTipoCampo("INTEGMAQUINA", "NAOEXISTE"), "");
    EXPECT_EQ(rotinas.fbTipoCampo("NAOEXISTE", "ORDEM"), "");
}

// fbTipoCampo binds both names upper-cased, table first and field second. fbCamposIndice inlines
// the index name upper-cased with the quote doubled ('PK_O''X'), and binds nothing.
TEST_F(SondasMetadados, FbTipoCampoAndFbCamposIndiceSendTheirStatements) {
    testsupport::Gravador gravador(cn);
    rotinas.fbTipoCampo("integmaquina", "maquina");
    rotinas.fbCamposIndice("pk_o'x", "ORDEM");
    ASSERT_EQ(gravador.eventos().size(), 2u);

    const auto& tipoCampo = gravador.eventos()[0];
    EXPECT_EQ(tipoCampo.sql, "SELECT RDB$FIELD_SOURCE TIPO \r\n"
                             "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :VERIFICATABELA \r\n"
                             "AND RDB$FIELD_NAME = :VERIFICACAMPO");
    std::vector<std::pair<std::string, std::string>> enviados;
    for (const auto& [nome, valor] : tipoCampo.params)
        enviados.emplace_back(nome, db::asString(valor));
    EXPECT_THAT(enviados,
                testing::ElementsAre(std::pair<std::string, std::string>{"VERIFICATABELA", "INTEGMAQUINA"},
                                     std::pair<std::string, std::string>{"VERIFICACAMPO", "MAQUINA"}));

    const auto& camposIndice = gravador.eventos()[1];
    EXPECT_EQ(camposIndice.sql,
              " SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS     WHERE RDB$INDEX_SEGMENTS.RDB$INDEX_NAME = "
              "'PK_O''X' ORDER BY RDB$INDEX_SEGMENTS.RDB$FIELD_POSITION   ");
    EXPECT_TRUE(camposIndice.params.empty());
}

// The comma list must match the index's segments in count and position; blanks and letter case are
// ignored. "MAQUINA, ORDEM, MAQUINAECF" fails on order, "ORDEM, MAQUINA" fails on count, and an
// unknown index is false.
TEST_F(SondasMetadados, FbCamposIndiceComparesFieldsAndOrder) {
    struct Caso {
        const char* indice;
        const char* campos;
        bool iguais;
    } casos[] = {
        {"PK_INTEGMAQUINA", "ORDEM, MAQUINA, MAQUINAECF", true},
        {"pk_integmaquina", " ordem ,maquina,  maquinaecf ", true},
        {"PK_INTEGMAQUINA", "MAQUINA, ORDEM, MAQUINAECF", false},
        {"PK_INTEGMAQUINA", "ORDEM, MAQUINA", false},
        {"IDXINTMAQATUALIZ", "MAQUINA,ATUALIZOU", true},
        {"NAOEXISTE", "ORDEM", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rotinas.fbCamposIndice(c.indice, c.campos), c.iguais) << c.indice << " / " << c.campos;
}

// The query handed to LeChavePrimaria: the primary-key segments of :TABELA in key-position order.
// The routine runs it rather than building its own.
class LeChavePrimariaTest : public SondasMetadados {
protected:
    LeChavePrimariaTest() : consulta(cn) {
        consulta.addLine("SELECT RDB$INDEX_SEGMENTS.RDB$FIELD_NAME");
        consulta.addLine("FROM RDB$RELATION_CONSTRAINTS");
        consulta.addLine("INNER JOIN RDB$INDEX_SEGMENTS ON RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME = "
                         "RDB$INDEX_SEGMENTS.RDB$INDEX_NAME");
        consulta.addLine("WHERE RDB$RELATION_CONSTRAINTS.RDB$RELATION_NAME   = :TABELA");
        consulta.addLine("  AND RDB$RELATION_CONSTRAINTS.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
        consulta.addLine("ORDER BY RDB$INDEX_SEGMENTS.RDB$FIELD_POSITION");
    }
    db::Query consulta;
};

// Every slot is prefilled with "SOBRA", so equality proves the routine wrote the three fields in
// key order and emptied every other slot.
TEST_F(LeChavePrimariaTest, ReadsTheKeyFieldsInKeyOrder) {
    ChavePrimaria chave;
    chave.fill("SOBRA");
    rotinas.LeChavePrimaria(consulta, "INTEGMAQUINA", chave);
    EXPECT_EQ(chave, (ChavePrimaria{"ORDEM", "MAQUINA", "MAQUINAECF"}));
}

// Unlike fbExisteObjeto, the table name is bound as given, without upper-casing. Both no-match
// cases still clear every prefilled slot.
TEST_F(LeChavePrimariaTest, TakesTheTableNameAsGivenAndEmptiesTheSlots) {
    ChavePrimaria chave;
    chave.fill("SOBRA");
    rotinas.LeChavePrimaria(consulta, "integmaquina", chave); // stored in upper case: no match
    EXPECT_EQ(chave, ChavePrimaria{});
    chave.fill("SOBRA");
    rotinas.LeChavePrimaria(consulta, "VAZIA_DE_CAMPOS_NAO", chave); // no key at all
    EXPECT_EQ(chave, ChavePrimaria{});
}

// Builds LARGA with C1 to C11 all in the key. For i=1 the loop adds "C1 INTEIRO NOT NULL" and
// "C1"; for i=2 it adds ", C2 INTEIRO NOT NULL" and ", C2". Eleven fields must raise an error
// naming the routine, the table and the count, and leave all slots empty rather than partly
// filled.
TEST_F(LeChavePrimariaTest, RefusesAKeyOfMoreThanTenFieldsWithoutFillingAny) {
    std::string campos, chaveSql;
    for (int i = 1; i <= 11; ++i) {
        campos += (i > 1 ? ", " : "") + std::string("C") + std::to_string(i) + " INTEIRO NOT NULL";
        chaveSql += (i > 1 ? ", C" : "C") + std::to_string(i);
    }
    executa("CREATE TABLE LARGA (" + campos + ", CONSTRAINT PK_LARGA PRIMARY KEY (" + chaveSql + "));");
    ChavePrimaria chave;
    chave.fill("SOBRA");
    try {
        rotinas.LeChavePrimaria(consulta, "LARGA", chave);
        FAIL() << "a key of eleven fields was accepted";
    } catch (const schema::Erro& e) {
        EXPECT_THAT(e.what(), HasSubstr("LeChavePrimaria TAB:LARGA"));
        EXPECT_THAT(e.what(), HasSubstr("11 campos"));
    }
    EXPECT_EQ(chave, ChavePrimaria{});
}

// The free functions take a pointer to the connection and upper-case the names before binding. The
// parameter is recorded as PTABELA although the text writes :PTabela. limpa() makes the
// ExisteCampo statement the only event.
TEST_F(SondasMetadados, ExisteTabelaAndExisteCampoWorkOverTheConnectionObject) {
    EXPECT_TRUE(schema::ExisteTabela(&cn, "IntegMaquina"));
    EXPECT_FALSE(schema::ExisteTabela(&cn, "NAOEXISTE"));
    EXPECT_TRUE(schema::ExisteCampo(&cn, "integmaquina", "atualizou"));
    EXPECT_FALSE(schema::ExisteCampo(&cn, "INTEGMAQUINA", "X"));
    EXPECT_FALSE(schema::ExisteCampo(&cn, "NAOEXISTE", "ORDEM"));

    testsupport::Gravador gravador(cn);
    schema::ExisteTabela(&cn, "integmaquina");
    ASSERT_EQ(gravador.eventos().size(), 1u);
    EXPECT_EQ(gravador.eventos()[0].sql,
              "Select Count(*) As Total              From Rdb$Relation_Fields              "
              "Where Rdb$Relation_Name = :PTabela    ");
    ASSERT_EQ(gravador.eventos()[0].params.size(), 1u);
    EXPECT_EQ(gravador.eventos()[0].params[0].first, "PTABELA");
    EXPECT_EQ(db::asString(gravador.eventos()[0].params[0].second), "INTEGMAQUINA");

    gravador.limpa();
    schema::ExisteCampo(&cn, "integmaquina", "atualizou");
    ASSERT_EQ(gravador.eventos().size(), 1u);
    EXPECT_EQ(gravador.eventos()[0].sql,
              "Select Count(*) As Total              From Rdb$Relation_Fields              "
              "Where Rdb$Relation_Name = :PTabela     And  Rdb$Field_Name    = :PCampo     ");
    EXPECT_EQ(db::asString(gravador.eventos()[0].params.at(0).second), "INTEGMAQUINA");
    EXPECT_EQ(db::asString(gravador.eventos()[0].params.at(1).second), "ATUALIZOU");
}

// A null connection pointer raises db::Error with this exact message.
TEST_F(SondasMetadados, ExisteTabelaWithoutAConnectionObjectFails) {
    try {
        schema::ExisteTabela(nullptr, "INTEGMAQUINA");
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_STREQ(e.what(), "Objeto de conexão não informado");
    }
}

} // namespace
