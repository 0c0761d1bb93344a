/*
 * Checks that a TRotinasComunsConfiguracao built for ServerVariant::Firebird2 changes a field's
 * domain or null flag by direct UPDATEs of RDB$RELATION_FIELDS, while the default rotinas object
 * takes its variant from the connection. enviadosAoFalhar runs each routine, expects a
 * schema::Erro whose message starts with the routine's prefix, and checks that no transaction
 * stays open. It then returns the recorded UPDATE texts, which the tests compare exactly, leading
 * blank included.
 */
#include "EsquemaTest.h"

#include "schema/Erro.h"

#include <gmock/gmock.h>

using namespace schematest;
using schema::ServerVariant;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The statements for Firebird 2.x, sent to this Firebird 3 server: they reach it as
// written, and it refuses the writes to its system tables. Their texts are what counts.
class VarianteFirebird2 : public EsquemaTest {
protected:
    // TABINTE pairs a nullable field (TABELA) with a NOT NULL one (NOMEOBRIG), so the null flag
    // can be tried in both directions on a table holding a row.
    VarianteFirebird2() {
        executa(R"(
            CREATE TABLE TABINTE (TABELA VARCHAR10, NOMEOBRIG VARCHAR10 NOT NULL);
            COMMIT;
            INSERT INTO TABINTE VALUES (NULL, "X");
        )");
    }
    // Runs a routine that must fail and gives the system-table statement it sent.
    std::vector<std::string> enviadosAoFalhar(const std::function<void()>& acao,
                                              const std::string& erroEsperado) {
        // The recorder is attached before the action so every statement is captured. With
        // Brancos::Ignorados a leading blank does not hide "UPDATE RDB$", but the texts come back
        // as sent.
        testsupport::Gravador gravador(cn);
        try {
            acao();
            ADD_FAILURE() << "o servidor aceitou uma escrita em tabela de sistema";
        } catch (const schema::Erro& e) {
            EXPECT_THAT(e.what(), StartsWith(erroEsperado));
            EXPECT_THAT(e.what(), HasSubstr("RDB$RELATION_FIELDS"));
        }
        EXPECT_FALSE(cn.inTransaction());
        return gravador.comecandoCom({"UPDATE RDB$"}, testsupport::Gravador::Brancos::Ignorados);
    }

    // antigas shares cn with rotinas but is pinned to Firebird2, whatever engine the connection
    // reports.
    schema::TRotinasComunsConfiguracao antigas{cn, ServerVariant::Firebird2};
};

TEST_F(VarianteFirebird2, TheEngineOfTheConnectionChoosesTheVariant) {
    EXPECT_EQ(rotinas.variante(cn), ServerVariant::Firebird3);
    EXPECT_EQ(antigas.variante(cn), ServerVariant::Firebird2);
}

// Reading the field through the ordinary rotinas afterwards still gives VARCHAR10: the refused
// update changed nothing.
TEST_F(VarianteFirebird2, DomainSwitchUpdatesRelationFields) {
    auto enviados = enviadosAoFalhar(
        [&] { antigas.fbAtualizaEstruturaCampo(cn, query, "TABINTE", "TABELA", "VARCHAR30", "", ""); },
        "fbAtualizaEstruturaCampo - TAB:TABINTE CAMP:TABELAExceção: ");
    EXPECT_THAT(enviados,
                ElementsAre(" Update RDB$RELATION_FIELDS                 Set RDB$FIELD_SOURCE = 'VARCHAR30' "
                            "Where RDB$FIELD_NAME = 'TABELA'   And RDB$RELATION_NAME = 'TABINTE'"));
    EXPECT_EQ(rotinas.fbTipoCampo("TABINTE", "TABELA"), "VARCHAR10");
}

// "NOT NULL" writes 1 and an empty nullability writes NULL. The error prefix names
// fbAtualizaEstruturaCampo even when fbAtualizaNulidadeCampo is the routine called.
TEST_F(VarianteFirebird2, NullFlagIsWrittenDirectly) {
    struct Caso {
        const char* campo;
        const char* nulidade;
        const char* enviado;
    } casos[] = {
        {"TABELA", "NOT NULL",
         " UPDATE RDB$RELATION_FIELDS      SET RDB$NULL_FLAG = 1      WHERE RDB$FIELD_NAME =     'TABELA'    "
         "AND "
         "RDB$RELATION_NAME =  'TABINTE'"},
        {"NOMEOBRIG", "",
         " UPDATE RDB$RELATION_FIELDS      SET RDB$NULL_FLAG = NULL   WHERE RDB$FIELD_NAME =     'NOMEOBRIG' "
         "   AND "
         "RDB$RELATION_NAME =  'TABINTE'"},
    };
    for (const auto& c : casos) {
        const std::string erro =
            std::string("fbAtualizaEstruturaCampo - TAB:TABINTE CAMP:") + c.campo + "Exceção: ";
        EXPECT_THAT(enviadosAoFalhar(
                        [&] { antigas.fbAtualizaNulidadeCampo(cn, "TABINTE", c.campo, c.nulidade); }, erro),
                    ElementsAre(c.enviado));
        // and the same from the field updater when only the nullability differs
        EXPECT_THAT(enviadosAoFalhar(
                        [&] {
                            antigas.fbAtualizaEstruturaCampo(cn, query, "TABINTE", c.campo, "VARCHAR10",
                                                             c.nulidade, "");
                        },
                        erro),
                    ElementsAre(c.enviado));
    }
}

// A "PK" constraint first sets the null flag of its key field, and its error wraps the field
// updater's: the constraint prefix, then the field prefix.
TEST_F(VarianteFirebird2, PrimaryKeyFieldsGetTheFlagDirectly) {
    auto enviados = enviadosAoFalhar(
        [&] {
            antigas.fbAtualizaEstruturaConstraint(cn, query, "PK", "PK_TABINTE", "TABELA", "TABINTE", "", "");
        },
        "fbAtualizaEstruturaConstraint TAB:TABINTE CAMP:PK_TABINTEExceção: fbAtualizaEstruturaCampo - "
        "TAB:TABINTE "
        "CAMP:TABELAExceção: ");
    EXPECT_THAT(
        enviados,
        ElementsAre(" UPDATE RDB$RELATION_FIELDS      SET RDB$NULL_FLAG = 1      WHERE RDB$FIELD_NAME "
                    "=     'TABELA'    AND RDB$RELATION_NAME =  'TABINTE'"));
}

} // namespace
