/*
 * Exercises the routines that bring keys, indexes and generators to a wanted definition:
 * fbAtualizaEstruturaConstraint for PK and FK, fbAtualizaEstruturaIndex, PExcluirIndex,
 * fbAtualizaGenerator and fbDefineValorGenerator. The ChavesEIndices fixture creates INTEGMAQUINA
 * with two rows that share MAQUINA and MAQUINAECF but differ in ORDEM. It also creates an empty
 * IGFMAQUINA whose two fields are already NOT NULL. Tests check the statements recorded by
 * testsupport::Gravador, index segments from RDB$INDEX_SEGMENTS, schema snapshots and error
 * prefixes, and that no transaction stays open. GeneratorsEsquema reads generator values through
 * GEN_ID with a step of 0.
 */
#include "EsquemaTest.h"
#include "RetratoEsquema.h"

#include "db/Error.h"
#include "schema/Erro.h"

#include <gmock/gmock.h>

using namespace schematest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
namespace tipo = schema::tipo;

namespace {

// Rows 1 and 2 repeat "01" and "0000", so a key on MAQUINA, or on MAQUINA and MAQUINAECF, hits
// duplicates, while ORDEM is unique.
class ChavesEIndices : public EsquemaTest {
protected:
    ChavesEIndices() {
        executa(R"(
            CREATE TABLE INTEGMAQUINA (ORDEM INTEIRO, MAQUINA CHAR2, MAQUINAECF VARCHAR4, ATUALIZOU VARCHAR1);
            CREATE TABLE IGFMAQUINA (MAQUINA CHAR2 NOT NULL, MAQUINAECF VARCHAR4 NOT NULL);
            COMMIT;
            INSERT INTO INTEGMAQUINA VALUES (1, "01", "0000", "S");
            INSERT INTO INTEGMAQUINA VALUES (2, "01", "0000", "N");
        )");
    }
    // Returns the field names of an index in key order; the index name is pasted into the quoted
    // literal.
    std::vector<std::string> segmentos(const std::string& indice) {
        return coluna("SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = '" + indice +
                      "' ORDER BY RDB$FIELD_POSITION");
    }
    // Always targets the key PK_INTEGMAQUINA of INTEGMAQUINA. The two reference arguments stay
    // empty, since a primary key refers to nothing.
    bool pk(const std::string& campos) {
        return rotinas.fbAtualizaEstruturaConstraint(cn, query, "PK", "PK_INTEGMAQUINA", campos,
                                                     "INTEGMAQUINA", "", "");
    }
};

TEST_F(ChavesEIndices, PrimaryKeySetsNotNullFirstThenIsLeftAlone) {
    testsupport::Gravador gravador(cn);
    // Each key field not yet NOT NULL gets SET NOT NULL, in key order, before the constraint is
    // added.
    EXPECT_TRUE(pk("ORDEM, MAQUINA"));
    EXPECT_THAT(
        gravador.comecandoCom({"ALTER TABLE"}, testsupport::Gravador::Brancos::Ignorados),
        ElementsAre("ALTER TABLE INTEGMAQUINA ALTER ORDEM SET NOT NULL",
                    "ALTER TABLE INTEGMAQUINA ALTER MAQUINA SET NOT NULL",
                    "ALTER TABLE INTEGMAQUINA ADD CONSTRAINT PK_INTEGMAQUINA PRIMARY KEY (ORDEM, MAQUINA)"));
    EXPECT_THAT(segmentos("PK_INTEGMAQUINA"), ElementsAre("ORDEM", "MAQUINA"));
    EXPECT_FALSE(cn.inTransaction());

    auto antes = retratoEsquema(cn);
    gravador.limpa();
    // The stored key already has these fields in this order, so the missing blank after the comma
    // makes no difference and nothing is altered.
    EXPECT_TRUE(pk("ORDEM,MAQUINA"));
    EXPECT_THAT(gravador.comecandoCom({"ALTER"}, testsupport::Gravador::Brancos::Ignorados), IsEmpty());
    EXPECT_EQ(retratoEsquema(cn), antes);
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(ChavesEIndices, PrimaryKeyInAnotherOrderIsReplaced) {
    // First a key in the order MAQUINA, ORDEM.
    pk("MAQUINA, ORDEM");
    testsupport::Gravador gravador(cn);
    EXPECT_TRUE(pk("ORDEM, MAQUINA"));
    // Order counts, so the old key is dropped and the new one added. No SET NOT NULL is seen,
    // because the first call already set both fields.
    EXPECT_THAT(
        gravador.comecandoCom({"ALTER TABLE"}, testsupport::Gravador::Brancos::Ignorados),
        ElementsAre("ALTER TABLE INTEGMAQUINA DROP CONSTRAINT PK_INTEGMAQUINA",
                    "ALTER TABLE INTEGMAQUINA ADD CONSTRAINT PK_INTEGMAQUINA PRIMARY KEY (ORDEM, MAQUINA)"));
    EXPECT_THAT(segmentos("PK_INTEGMAQUINA"), ElementsAre("ORDEM", "MAQUINA"));
    // Replacing the key keeps both rows.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM INTEGMAQUINA"), 2);
}

TEST_F(ChavesEIndices, PrimaryKeyOverDuplicatesFailsAndLeavesNothingPending) {
    // Both rows have MAQUINA "01", so the key cannot be built.
    auto erro = erroDe([&] { pk("MAQUINA"); });
    // For a key, the prefix puts the constraint's name after "CAMP:".
    EXPECT_THAT(erro,
                StartsWith("fbAtualizaEstruturaConstraint TAB:INTEGMAQUINA CAMP:PK_INTEGMAQUINAExceção: "));
    EXPECT_THAT(erro, HasSubstr("PK_INTEGMAQUINA"));
    EXPECT_FALSE(rotinas.fbExisteObjeto(cn, "PK_INTEGMAQUINA", "INTEGMAQUINA", tipo::constraint));
    // The failed key does not ride along with the next step's commit.
    EXPECT_FALSE(cn.inTransaction());
    // Creating a generator works right after the failure.
    EXPECT_TRUE(rotinas.fbAtualizaGenerator(cn, query, "G_ORDEMINTEG", 0));
    EXPECT_TRUE(rotinas.fbExisteObjeto(cn, "G_ORDEMINTEG", "", tipo::generator));
}

TEST_F(ChavesEIndices, PrimaryKeyOverNullsNamesTheKeyAndTheField) {
    // Row 3 brings a NULL in MAQUINA, while its ORDEM is set.
    executa("INSERT INTO INTEGMAQUINA VALUES (3, NULL, NULL, NULL);");
    auto erro = erroDe([&] { pk("ORDEM, MAQUINA"); });
    // SET NOT NULL succeeds for ORDEM and fails for MAQUINA. That field step's own message is
    // nested inside the constraint's prefix.
    EXPECT_THAT(erro,
                StartsWith("fbAtualizaEstruturaConstraint TAB:INTEGMAQUINA CAMP:PK_INTEGMAQUINAExceção: "
                           "fbAtualizaEstruturaCampo - TAB:INTEGMAQUINA CAMP:MAQUINAExceção: "));
    EXPECT_THAT(erro, HasSubstr("NULLs present"));
    EXPECT_FALSE(rotinas.fbExisteObjeto(cn, "PK_INTEGMAQUINA", "INTEGMAQUINA", tipo::constraint));
    EXPECT_FALSE(cn.inTransaction());
}

// A key field the probe cannot even ask about (a name outside the connection's
// character set): the probe's own error reaches the caller as it is.
TEST_F(ChavesEIndices, AFailingProbeOfAKeyFieldPassesThroughUnwrapped) {
    const std::string campo = "MAQUINA\u4E2D";
    std::string daSonda;
    // The probe is first run alone, so its exact db::Error text can be compared.
    try {
        rotinas.fbExisteObjeto(cn, campo, "INTEGMAQUINA", tipo::campoNaoNulo);
        ADD_FAILURE() << "a sonda aceitou o nome";
    } catch (const db::Error& e) {
        daSonda = e.what();
    }
    ASSERT_FALSE(daSonda.empty());

    // The constraint call must let that same db::Error out. A schema::Erro means it was wrapped,
    // and no exception means the probe passed.
    try {
        rotinas.fbAtualizaEstruturaConstraint(cn, query, "PK", "PK_INTEGMAQUINA", campo, "INTEGMAQUINA", "",
                                              "");
        ADD_FAILURE() << "nenhum erro";
    } catch (const schema::Erro& e) {
        ADD_FAILURE() << "erro da sonda embrulhado: " << e.what();
    } catch (const db::Error& e) {
        EXPECT_EQ(std::string(e.what()), daSonda);
    }
    // The key is not created.
    EXPECT_FALSE(rotinas.fbExisteObjeto(cn, "PK_INTEGMAQUINA", "INTEGMAQUINA", tipo::constraint));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(ChavesEIndices, ForeignKeyIsCreatedOnceAndItsFailureNamesTheConstraint) {
    // The parent gets its key first so a foreign key can refer to it. Its one inserted row matches
    // the child's "01" and "0000".
    rotinas.fbAtualizaEstruturaConstraint(cn, query, "PK", "PK_IGFMAQUINA", "MAQUINA, MAQUINAECF",
                                          "IGFMAQUINA", "", "");
    executa(R"(INSERT INTO IGFMAQUINA VALUES ("01", "0000");)");
    testsupport::Gravador gravador(cn);
    // Run twice: both calls return true, but only one ADD CONSTRAINT is recorded, because the
    // second call finds the constraint.
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_TRUE(rotinas.fbAtualizaEstruturaConstraint(cn, query, "FK", "FK_INTEGMAQUINA_IGF",
                                                          "MAQUINA, MAQUINAECF", "INTEGMAQUINA",
                                                          "MAQUINA, MAQUINAECF", "IGFMAQUINA"));
    EXPECT_THAT(
        gravador.comecandoCom({"ALTER TABLE"}, testsupport::Gravador::Brancos::Ignorados),
        ElementsAre("ALTER TABLE INTEGMAQUINA ADD CONSTRAINT FK_INTEGMAQUINA_IGF FOREIGN KEY (MAQUINA, "
                    "MAQUINAECF) REFERENCES IGFMAQUINA (MAQUINA, MAQUINAECF)"));
    EXPECT_TRUE(rotinas.fbExisteObjeto(cn, "FK_INTEGMAQUINA_IGF", "INTEGMAQUINA", tipo::constraint));

    auto erro = erroDe([&] {
        // The referenced field NAOEXISTE does not exist in IGFMAQUINA.
        rotinas.fbAtualizaEstruturaConstraint(cn, query, "FK", "FK_X", "ATUALIZOU", "INTEGMAQUINA",
                                              "NAOEXISTE", "IGFMAQUINA");
    });
    // For a foreign key, the prefix says "CONST:" instead of "CAMP:".
    EXPECT_THAT(erro, StartsWith("fbAtualizaEstruturaConstraint TAB:INTEGMAQUINA CONST:FK_XExceção: "));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(ChavesEIndices, ReplacingAReferencedKeyFailsWithTheReplaceMessage) {
    rotinas.fbAtualizaEstruturaConstraint(cn, query, "PK", "PK_IGFMAQUINA", "MAQUINA", "IGFMAQUINA", "", "");
    executa(R"(INSERT INTO IGFMAQUINA VALUES ("01", "0000");)");
    // FK_INTEGMAQUINA_IGF now depends on PK_IGFMAQUINA.
    rotinas.fbAtualizaEstruturaConstraint(cn, query, "FK", "FK_INTEGMAQUINA_IGF", "MAQUINA", "INTEGMAQUINA",
                                          "MAQUINA", "IGFMAQUINA");
    auto erro = erroDe([&] {
        // The wanted key has other fields, so the existing one must be dropped, which the server
        // refuses while the foreign key refers to it.
        rotinas.fbAtualizaEstruturaConstraint(cn, query, "PK", "PK_IGFMAQUINA", "MAQUINA, MAQUINAECF",
                                              "IGFMAQUINA", "", "");
    });
    // This replace message differs from the creation one by the " - " after the routine name.
    EXPECT_THAT(erro,
                StartsWith("fbAtualizaEstruturaConstraint - TAB:IGFMAQUINA CAMP:PK_IGFMAQUINAExceção: "));
    // The old one-field key is still in place.
    EXPECT_THAT(segmentos("PK_IGFMAQUINA"), ElementsAre("MAQUINA"));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(ChavesEIndices, IndexIsCreatedWhenMissingAndNeverCompared) {
    testsupport::Gravador gravador(cn);
    // Both indexes are missing, so both are created; the true flag adds UNIQUE.
    EXPECT_TRUE(rotinas.fbAtualizaEstruturaIndex(cn, "IDXINTMAQATUALIZ", "INTEGMAQUINA", "MAQUINA, ATUALIZOU",
                                                 false));
    EXPECT_TRUE(rotinas.fbAtualizaEstruturaIndex(cn, "IDXUNICO", "INTEGMAQUINA", "ORDEM", true));
    EXPECT_THAT(gravador.comecandoCom({"CREATE"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("CREATE INDEX IDXINTMAQATUALIZ ON INTEGMAQUINA(MAQUINA, ATUALIZOU)",
                            "CREATE UNIQUE INDEX IDXUNICO ON INTEGMAQUINA(ORDEM)"));
    // RDB$UNIQUE_FLAG of 1 confirms the unique index.
    EXPECT_EQ(inteiro("SELECT RDB$UNIQUE_FLAG FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDXUNICO'"), 1);

    gravador.limpa();
    // An index of that name exists, so false is returned and nothing is created, even though the
    // fields differ; the old segments remain.
    EXPECT_FALSE(rotinas.fbAtualizaEstruturaIndex(cn, "IDXINTMAQATUALIZ", "INTEGMAQUINA", "ORDEM", false));
    EXPECT_THAT(gravador.comecandoCom({"CREATE"}, testsupport::Gravador::Brancos::Ignorados), IsEmpty());
    EXPECT_THAT(segmentos("IDXINTMAQATUALIZ"), ElementsAre("MAQUINA", "ATUALIZOU"));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(ChavesEIndices, IndexFailureAndDropFailureCarryTheirTexts) {
    // A unique index over the two duplicate rows fails.
    auto erro = erroDe(
        [&] { rotinas.fbAtualizaEstruturaIndex(cn, "IDXDUP", "INTEGMAQUINA", "MAQUINA, MAQUINAECF", true); });
    // Index messages put a blank after "TAB:" and " - " before "Exceção: ".
    EXPECT_THAT(
        erro, StartsWith("fbAtualizaEstruturaIndex TAB: INTEGMAQUINA CAMP:MAQUINA, MAQUINAECF - Exceção: "));
    EXPECT_FALSE(rotinas.fbExisteObjeto(cn, "IDXDUP", "INTEGMAQUINA", tipo::indice));
    EXPECT_FALSE(cn.inTransaction());

    // Dropping an index that does not exist fails with its own prefix.
    erro = erroDe([&] { rotinas.PExcluirIndex(cn, "NAOEXISTE"); });
    EXPECT_THAT(erro, StartsWith("PExcluirIndex Indice: NAOEXISTE - Exceção: "));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(ChavesEIndices, PExcluirIndexDeactivatesThenDrops) {
    rotinas.fbAtualizaEstruturaIndex(cn, "INTEGMAQUINA_IDX1", "INTEGMAQUINA", "MAQUINA", false);
    testsupport::Gravador gravador(cn);
    rotinas.PExcluirIndex(cn, "INTEGMAQUINA_IDX1");
    // The index is made inactive before it is dropped: exactly two statements.
    EXPECT_THAT(gravador.textos(),
                ElementsAre("ALTER INDEX INTEGMAQUINA_IDX1 INACTIVE", "DROP INDEX INTEGMAQUINA_IDX1"));
    EXPECT_FALSE(rotinas.fbExisteObjeto(cn, "INTEGMAQUINA_IDX1", "INTEGMAQUINA", tipo::indice));
}

class GeneratorsEsquema : public EsquemaTest {
protected:
    // A step of 0 reads the current value without moving it.
    std::int64_t valorDe(const std::string& generator) {
        return inteiro("SELECT GEN_ID(" + generator + ", 0) FROM RDB$DATABASE");
    }
};

TEST_F(GeneratorsEsquema, StartValueOnlyOnCreation) {
    testsupport::Gravador gravador(cn);
    EXPECT_TRUE(rotinas.fbAtualizaGenerator(cn, query, "G_INTEGERRO", 100));
    // Creation runs "Create Generator" and then sets the start value.
    EXPECT_THAT(gravador.comecandoCom({"Create"}, testsupport::Gravador::Brancos::Ignorados), ElementsAre("Create Generator G_INTEGERRO"));
    EXPECT_THAT(gravador.comecandoCom({"SET"}, testsupport::Gravador::Brancos::Ignorados), ElementsAre("SET GENERATOR G_INTEGERRO TO 100"));
    EXPECT_EQ(valorDe("G_INTEGERRO"), 100);

    // Advances the generator by 5, to 105.
    inteiro("SELECT GEN_ID(G_INTEGERRO, 5) FROM RDB$DATABASE");
    gravador.limpa();
    // The generator exists, so the start value 7 is ignored: there is no create, and the value
    // stays 105.
    EXPECT_TRUE(rotinas.fbAtualizaGenerator(cn, query, "G_INTEGERRO", 7));
    EXPECT_THAT(gravador.comecandoCom({"Create"}, testsupport::Gravador::Brancos::Ignorados), IsEmpty());
    EXPECT_EQ(valorDe("G_INTEGERRO"), 105);

    // A new generator with start 0 gets no SET. The recording was cleared before the earlier call,
    // so neither call issued one.
    EXPECT_TRUE(rotinas.fbAtualizaGenerator(cn, query, "G_IDSINC", 0));
    EXPECT_THAT(gravador.comecandoCom({"SET"}, testsupport::Gravador::Brancos::Ignorados), IsEmpty());
    EXPECT_EQ(valorDe("G_IDSINC"), 0);
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(GeneratorsEsquema, DefineValorSetsAnySignedValue) {
    rotinas.fbAtualizaGenerator(cn, query, "G_ORDEMINTEG", 0);
    // Positive, negative and the largest 32-bit value are all accepted, and the last one stays.
    for (std::int32_t valor : {42, -7, 2147483647})
        EXPECT_TRUE(rotinas.fbDefineValorGenerator(cn, query, "G_ORDEMINTEG", valor));
    EXPECT_EQ(valorDe("G_ORDEMINTEG"), 2147483647);
}

TEST_F(GeneratorsEsquema, FailuresCarryTheirTexts) {
    // A name with a blank cannot be created.
    EXPECT_THAT(erroDe([&] { rotinas.fbAtualizaGenerator(cn, query, "G MAL", 0); }),
                StartsWith("fbAtualizaGenerator GEN:G MALExceção: "));
    // Setting a generator that does not exist fails. This routine's prefix is asserted with a
    // capital F.
    EXPECT_THAT(erroDe([&] { rotinas.fbDefineValorGenerator(cn, query, "G_NAOEXISTE", 1); }),
                StartsWith("FbAtualizaGenerator GEN:G_NAOEXISTEExceção: "));
    EXPECT_FALSE(cn.inTransaction());
}

} // namespace
