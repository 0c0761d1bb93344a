// The probes lent a snapshot answer as the server would, also after the changes the run
// itself makes, and ask the server far less.
#include "schema/RetratoMetadados.h"
#include "support/Gravador.h"
#include "EsquemaTest.h"

#include <gmock/gmock.h>

namespace {

using schematest::EsquemaTest;
using testsupport::Gravador;
namespace tipo = schema::tipo;

class RetratoMetadados : public EsquemaTest {
protected:
    // Every probe's answer, in a fixed order, for the objects the test plays with.
    std::vector<bool> respostas(const schema::TRotinasComunsConfiguracao& rotinas) {
        // Eleven answers; the fbTipoCampo and fbCamposIndice results become bools by comparison
        // with the expected type and column list.
        return {rotinas.fbExisteObjeto(cn, "", "T", tipo::tabela),
                rotinas.fbExisteObjeto(cn, "A", "T", tipo::campo),
                rotinas.fbExisteObjeto(cn, "B", "T", tipo::campo),
                rotinas.fbExisteObjeto(cn, "B", "T", tipo::campoNaoNulo),
                rotinas.fbTipoCampo("T", "B") == "VARCHAR10",
                rotinas.fbExisteObjeto(cn, "T_IDX", "T", tipo::indice),
                rotinas.fbCamposIndice("T_IDX", "A, B"),
                rotinas.fbExisteObjeto(cn, "PK_T", "T", tipo::constraint),
                rotinas.fbExisteObjeto(cn, "T_BI", "T", tipo::trigger),
                rotinas.fbExisteObjeto(cn, "G_T", "", tipo::generator),
                rotinas.fbExisteObjeto(cn, "VARCHAR10", "", tipo::dominio)};
    }
};

TEST_F(RetratoMetadados, AnswersAsTheServerDoesThroughTheRunsOwnChanges) {
    const char* mudancas[] = {
        "CREATE TABLE T (A INTEIRO NOT NULL)",
        "ALTER TABLE T ADD B VARCHAR10",
        "ALTER TABLE T ALTER B SET NOT NULL",
        "CREATE INDEX T_IDX ON T(A, B)",
        "ALTER TABLE T ADD CONSTRAINT PK_T PRIMARY KEY (A)",
        "CREATE GENERATOR G_T",
        "CREATE OR ALTER TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 0 AS BEGIN NEW.A = GEN_ID(G_T, 1); "
        "END",
        "DROP INDEX T_IDX",
        "DROP TRIGGER T_BI",
        "DROP TABLE T",
    };
    // The session lends its snapshot to rotinas while it lives. semRetrato is a separate toolkit
    // on the same connection, has no snapshot, and so stands for the server.
    schema::SessaoRetrato sessao(rotinas, cn);
    const schema::TRotinasComunsConfiguracao semRetrato(cn);
    for (const char* mudanca : mudancas) {
        // Names the change after which the answers differ.
        SCOPED_TRACE(mudanca);
        // Changes go through rotinas, so its snapshot must keep up with the run's own DDL, from
        // CREATE TABLE through DROP TABLE.
        rotinas.ExecutaComando(cn, query, mudanca);
        EXPECT_EQ(respostas(rotinas), respostas(semRetrato));
    }
}

TEST_F(RetratoMetadados, RepeatedQuestionsAreAnsweredFromOneReading) {
    executa("CREATE TABLE T (A INTEIRO NOT NULL, B VARCHAR10);");
    schema::SessaoRetrato sessao(rotinas, cn);
    // Only statements issued after the session has started are counted.
    Gravador gravador(cn);
    // Twenty rounds of eleven probes make 220 answers, against at most six recorded events.
    for (int i = 0; i < 20; ++i)
        respostas(rotinas);
    EXPECT_LE(gravador.eventos().size(), 6u);
}

} // namespace
