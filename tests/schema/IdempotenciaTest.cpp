/*
 * Runs a sequence of toolkit upgrade steps twice over a database that already holds part of the
 * target schema in an older shape. It checks that the second run leaves structure, data and the
 * capture log untouched and issues no structural statement. The fixture builds the old state:
 * capture switched on, TABINTE.TABELA on VARCHAR10, and two IGFMAQUINA rows watched by capture
 * triggers. sequencia adds and retypes fields before the keys, indices, generator and trigger that
 * depend on them.
 */
#include "EsquemaTest.h"
#include "RetratoEsquema.h"

#include <gmock/gmock.h>

using namespace schematest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A sequence of steps in the manner of the integration schema's opening upgrade, over a
// database that already holds some of it in an older form.
class Idempotencia : public EsquemaTest {
protected:
    Idempotencia() {
        criaParatlm();
        executa(R"(
            CREATE TABLE TABINTE (TABELA VARCHAR10);
            CREATE TABLE IGFMAQUINA (MAQUINA CHAR2);
            COMMIT;
            INSERT INTO TABINTE VALUES ("CLIENTE");
            INSERT INTO IGFMAQUINA VALUES ("01");
            INSERT INTO IGFMAQUINA VALUES ("02");
        )");
        // With the switch at 0, a logged write to these rows would land in CAPTURA, so the
        // expected count of 0 shows that the first run's filling of MAQUINAECF left no capture
        // row.
        criaCaptura("IGFMAQUINA");
    }

    void sequencia() {
        rotinas.fbAtualizaEstruturaCampo(cn, query, "PARATLM", "INTEGGERAL", "INTEIRO", "", "");
        rotinas.fbAtualizaEstruturaCampo(cn, query, "TABINTE", "TABELA", "VARCHAR30", "", "");
        rotinas.fbAtualizaEstruturaCampo(cn, query, "IGFMAQUINA", "MAQUINA", "CHAR2", "NOT NULL", "");
        rotinas.fbAtualizaEstruturaCampo(cn, query, "IGFMAQUINA", "INTERVALO", "VARCHAR4", "", "");
        rotinas.fbAtualizaEstruturaCampo(cn, query, "IGFMAQUINA", "MAQUINAECF", "VARCHAR4", "NOT NULL",
                                         "0000");
        // This comes after both key fields are NOT NULL, which a primary key requires.
        rotinas.fbAtualizaEstruturaConstraint(cn, query, "PK", "PK_IGFMAQUINA", "MAQUINA, MAQUINAECF",
                                              "IGFMAQUINA", "", "");
        rotinas.fbAtualizaEstruturaIndex(cn, "IGFMAQUINA_IDX1", "IGFMAQUINA", "MAQUINA", false);

        // MVINTEGGERAL is not in the fixture, so on the first run these steps build it from
        // nothing.
        rotinas.fbAtualizaEstruturaCampo(cn, query, "MVINTEGGERAL", "ORDEM", "INTEIRO", "NOT NULL", "");
        rotinas.fbAtualizaEstruturaCampo(cn, query, "MVINTEGGERAL", "ACAO", "VARCHAR1", "", "");
        rotinas.fbAtualizaEstruturaCampo(cn, query, "MVINTEGGERAL", "TABELA", "VARCHAR30", "", "");
        rotinas.fbAtualizaEstruturaCampo(cn, query, "MVINTEGGERAL", "INCINTEGMAQUINA", "VARCHAR1", "", "S");
        rotinas.fbAtualizaEstruturaConstraint(cn, query, "PK", "PK_MVINTEGGERAL", "ORDEM", "MVINTEGGERAL", "",
                                              "");
        rotinas.fbAtualizaEstruturaIndex(cn, "MVINTEGGERAL_IDX1", "MVINTEGGERAL",
                                         "INCINTEGMAQUINA, ACAO, TABELA", false);
        rotinas.fbAtualizaGenerator(cn, query, "G_ORDEMINTEG", 1000);
        rotinas.CriaTriggerGenerator(cn, "MVINTEGGERAL", "ORDEM", "G_ORDEMINTEG");

        rotinas.fbAtualizaEstruturaCampo(cn, query, "INTEGMAQUINA", "ORDEM", "INTEIRO", "NOT NULL", "");
        rotinas.fbAtualizaEstruturaCampo(cn, query, "INTEGMAQUINA", "MAQUINA", "CHAR2", "NOT NULL", "");
        rotinas.fbAtualizaEstruturaCampo(cn, query, "INTEGMAQUINA", "MAQUINAECF", "VARCHAR4", "NOT NULL",
                                         "0000");
        rotinas.fbAtualizaEstruturaConstraint(cn, query, "PK", "PK_INTEGMAQUINA",
                                              "ORDEM, MAQUINA, MAQUINAECF", "INTEGMAQUINA", "", "");
        // Needs PK_IGFMAQUINA above, whose columns MAQUINA and MAQUINAECF it references.
        rotinas.fbAtualizaEstruturaConstraint(cn, query, "FK", "FK_INTEGMAQUINA_IGF", "MAQUINA, MAQUINAECF",
                                              "INTEGMAQUINA", "MAQUINA, MAQUINAECF", "IGFMAQUINA");
        rotinas.fbAtualizaDados(cn, query, "A", "PARATLM", "INTEGGERAL = 0", "");
    }
};

TEST_F(Idempotencia, ASecondRunChangesNothing) {
    sequencia();
    EXPECT_THAT(coluna("SELECT MAQUINAECF FROM IGFMAQUINA"), ElementsAre("0000", "0000"));
    EXPECT_EQ(rotinas.fbTipoCampo("TABINTE", "TABELA"), "VARCHAR30");
    EXPECT_EQ(capturados(), 0);

    const auto antes = retratoEsquema(cn);
    // Recording starts only now, so only the second run's statements are checked.
    testsupport::Gravador gravador(cn);
    sequencia();
    EXPECT_EQ(retratoEsquema(cn), antes);
    // Both spellings of Update RDB$ are listed, and ignoring blanks covers statements that begin
    // with a space.
    for (const char* estrutural :
         {"CREATE TABLE", "ALTER TABLE", "CREATE INDEX", "CREATE UNIQUE", "Create Generator", "SET GENERATOR",
          "DROP", "ALTER INDEX", "Update RDB$", "UPDATE RDB$"})
        EXPECT_THAT(gravador.comecandoCom({estrutural}, testsupport::Gravador::Brancos::Ignorados), IsEmpty()) << estrutural;
    EXPECT_THAT(coluna("SELECT MAQUINAECF FROM IGFMAQUINA"), ElementsAre("0000", "0000"));
    EXPECT_EQ(capturados(), 0);
    EXPECT_FALSE(cn.inTransaction());
}

} // namespace
