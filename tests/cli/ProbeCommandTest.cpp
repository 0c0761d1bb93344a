/*
 * Runs cli::runProbe over a schema built with the EsquemaTest fixture. It answers "sim" with exit
 * 0 when a table, field, index, trigger, generator or domain exists, and "não" with exit 1 when it
 * does not. A malformed command line or a failure exits 2. A field answer adds the field's domain
 * and NOT NULL, and a key answer lists the primary key's columns.
 */
#include "schema/EsquemaTest.h"

#include "cli/ProbeCommand.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace schematest;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class ProbeCommand : public EsquemaTest {
protected:
    ProbeCommand() {
        // COMMIT separates creating the table from the statements that refer to it. SET TERM
        // switches the terminator to ^, so the trigger arrives as one statement.
        executa(R"(
            CREATE TABLE INTEGMAQUINA (ORDEM INTEIRO NOT NULL, MAQUINA CHAR2 NOT NULL, ATUALIZOU VARCHAR1);
            COMMIT;
            ALTER TABLE INTEGMAQUINA ADD CONSTRAINT PK_INTEGMAQUINA PRIMARY KEY (ORDEM, MAQUINA);
            CREATE INDEX IDXINTMAQATUALIZ ON INTEGMAQUINA (MAQUINA, ATUALIZOU);
            CREATE GENERATOR G_IDSINC;
            SET TERM ^;
            CREATE TRIGGER INTEGMAQUINA_BI FOR INTEGMAQUINA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END^
            SET TERM ;^
        )");
    }
    int roda(const std::vector<std::string>& args) {
        // Both buffers are emptied before each call, so every case reads only its own output.
        saida.str({});
        erros.str({});
        return cli::runProbe(cn, args, saida, erros);
    }
    std::ostringstream saida, erros;
};

TEST_F(ProbeCommand, AnswersYesOrNoWithDetails) {
    struct Caso {
        std::vector<std::string> args;
        int codigo;
        std::string saida;
    } casos[] = {
        {{"table", "integmaquina"}, 0, "sim\n"},
        {{"table", "NAOEXISTE"}, 1, "não\n"},
        {{"field", "INTEGMAQUINA", "maquina"}, 0, "sim CHAR2 NOT NULL\n"},
        {{"field", "INTEGMAQUINA", "ATUALIZOU"}, 0, "sim VARCHAR1\n"},
        {{"field", "INTEGMAQUINA", "NAOEXISTE"}, 1, "não\n"},
        {{"index", "INTEGMAQUINA", "IDXINTMAQATUALIZ"}, 0, "sim\n"},
        {{"index", "INTEGMAQUINA", "NAOEXISTE"}, 1, "não\n"},
        {{"trigger", "INTEGMAQUINA", "INTEGMAQUINA_BI"}, 0, "sim\n"},
        {{"trigger", "INTEGMAQUINA", "NAOEXISTE"}, 1, "não\n"},
        {{"generator", "G_IDSINC"}, 0, "sim\n"},
        {{"generator", "G_NAOEXISTE"}, 1, "não\n"},
        {{"domain", "VARCHAR30"}, 0, "sim\n"},
        {{"domain", "NAOEXISTE"}, 1, "não\n"},
        {{"key", "integmaquina"}, 0, "ORDEM, MAQUINA\n"},
        {{"key", "NAOEXISTE"}, 1, "não\n"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(roda(c.args), c.codigo) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(saida.str(), c.saida) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(erros.str(), "");
    }
}

TEST_F(ProbeCommand, AWrongCommandLineShowsTheUsage) {
    const std::vector<std::string> errados[] = {
        {}, {"view", "X"}, {"table"}, {"field", "T"}, {"key", "T", "X"}};
    for (const auto& args : errados) {
        EXPECT_EQ(roda(args), 2);
        EXPECT_THAT(erros.str(), StartsWith("Uso: integweb probe "));
        EXPECT_EQ(saida.str(), "");
    }
}

TEST_F(ProbeCommand, AFailureIsReportedWithItsText) {
    // With an eleven-column primary key, "key" ends with exit 2, and the text of the failed lookup
    // names the table.
    executa("CREATE TABLE LARGA (C1 INTEIRO NOT NULL, C2 INTEIRO NOT NULL, C3 INTEIRO NOT NULL, C4 INTEIRO "
            "NOT NULL, "
            "C5 INTEIRO NOT NULL, C6 INTEIRO NOT NULL, C7 INTEIRO NOT NULL, C8 INTEIRO NOT NULL, C9 INTEIRO "
            "NOT NULL, "
            "C10 INTEIRO NOT NULL, C11 INTEIRO NOT NULL, PRIMARY KEY (C1, C2, C3, C4, C5, C6, C7, C8, C9, "
            "C10, C11));");
    EXPECT_EQ(roda({"key", "LARGA"}), 2);
    EXPECT_THAT(erros.str(), HasSubstr("LeChavePrimaria TAB:LARGA"));
    EXPECT_EQ(saida.str(), "");
}

} // namespace
