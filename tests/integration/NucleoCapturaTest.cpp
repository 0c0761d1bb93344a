// The change-log core and the FLAGINTEGRACAO columns: what the configuration's OK sends,
// what it leaves in the database, and that a repeated OK changes nothing but the switch.

#include "BancoCaptura.h"

#include "integration/CriaCamposFlagIntegracao.h"
#include "integration/CriaProcedureGravaMvIntegGeral.h"
#include "integration/CriaTabelaMvIntegGeral.h"
#include "schema/Erro.h"

#include <gmock/gmock.h>

using namespace capturatest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// A global temporary table whose rows are discarded at commit, so its contents never outlive a
// transaction.
const std::string criaMvIntegTemp =
    "CREATE GLOBAL TEMPORARY TABLE MVINTEGTEMP ( ORDEM INTEIRO NOT NULL ) ON COMMIT DELETE ROWS;";

class NucleoCaptura : public BancoCaptura {
protected:
    // The statements of the core, without the toolkit's own for the FLAGINTEGRACAO columns.
    static std::vector<std::string> doNucleo(const Gravador& gravador) {
        // garanteNucleo also sends the FLAGINTEGRACAO ALTERs, which another test checks
        // separately, so they are left out here.
        std::vector<std::string> out;
        for (const auto& c : gravador.comandos())
            if (c.find("FLAGINTEGRACAO") == std::string::npos)
                out.push_back(c);
        return out;
    }
    std::string dominio(const std::string& tabela, const std::string& campo) {
        // Returns the domain name of the column as fbTipoCampo reports it, for example
        // "VARCHAR30".
        return rotinas.fbTipoCampo(tabela, campo);
    }
    // Reads the generator with an increment of 0, which leaves its value unchanged.
    std::int64_t generator() { return inteiro("SELECT GEN_ID(G_ORDEMINTEG, 0) FROM RDB$DATABASE"); }
};

// Item 500 exists before the generator, so the generator is set to 500. The procedure's
// GEN_ID(G_ORDEMINTEG, 1) then yields 501 and avoids a clash. The statements must come in this
// order: TABINTE widened, INTEGGERAL added and zeroed, generator created and set, temp table,
// procedure.
TEST_F(NucleoCaptura, FirstRunOnTheDemoDatabase) {
    // An item numbered before the generator existed.
    executa("INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (500, 'A', 'PARAWEB', '')");
    // Captured before the run, to show that widening TABELA keeps every value.
    const auto tabInte = coluna("SELECT TABELA FROM TABINTE ORDER BY CODINTE");
    Gravador gravador(cn);
    garanteNucleo();

    EXPECT_THAT(doNucleo(gravador),
                ElementsAre("ALTER TABLE TABINTE ALTER TABELA TYPE VARCHAR30",
                            "ALTER TABLE PARATLM ADD INTEGGERAL INTEIRO",
                            "UPDATE PARATLM SET INTEGGERAL = 0 ", "CREATE GENERATOR G_ORDEMINTEG",
                            "SET GENERATOR G_ORDEMINTEG TO 500", criaMvIntegTemp,
                            integracao::TextoProcedureGravaMvIntegGeral()));
    EXPECT_EQ(dominio("TABINTE", "TABELA"), "VARCHAR30");
    EXPECT_EQ(coluna("SELECT TABELA FROM TABINTE ORDER BY CODINTE"), tabInte);
    // Every PARATLM row has INTEGGERAL = 0, so capture is on.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM PARATLM"),
              inteiro("SELECT COUNT(*) FROM PARATLM WHERE INTEGGERAL = 0"));
    EXPECT_EQ(dominio("PARATLM", "INTEGGERAL"), "INTEIRO");
    EXPECT_EQ(generator(), 500);
    // A global temporary table whose rows go at commit (relation type 5).
    EXPECT_EQ(inteiro("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MVINTEGTEMP'"),
              5);
    // Each order table gets a nullable VARCHAR1 FLAGINTEGRACAO column that starts with no values
    // set.
    for (const char* pedido : {"PEDIDOC", "PEDIDOI", "PEDIDOCCOMPL", "PEDIDOICOMPL"}) {
        EXPECT_EQ(dominio(pedido, "FLAGINTEGRACAO"), "VARCHAR1") << pedido;
        EXPECT_FALSE(rotinas.fbExisteObjeto(cn, "FLAGINTEGRACAO", pedido, schema::tipo::campoNaoNulo))
            << pedido;
        EXPECT_EQ(
            inteiro("SELECT COUNT(*) FROM " + std::string(pedido) + " WHERE FLAGINTEGRACAO IS NOT NULL"), 0);
    }
    EXPECT_TRUE(rotinas.fbExisteObjeto(cn, "FLAGINTEGRACAO", "PEDIDOC", schema::tipo::campo));
}

// The first call adds the column to the four tables in this order. The second call sends nothing,
// because all the columns now exist.
TEST_F(NucleoCaptura, TheOrderTablesGetTheirFlagInTurnAndOnlyOnce) {
    const auto doFlag = [](const Gravador& gravador) {
        std::vector<std::string> out;
        for (const auto& c : gravador.comandos())
            if (c.find("FLAGINTEGRACAO") != std::string::npos)
                out.push_back(c);
        return out;
    };
    {
        Gravador gravador(cn);
        integracao::CriaCamposFlagIntegracao(rotinas, cn, query);
        EXPECT_THAT(doFlag(gravador), ElementsAre("ALTER TABLE PEDIDOC ADD FLAGINTEGRACAO VARCHAR1 ",
                                                  "ALTER TABLE PEDIDOI ADD FLAGINTEGRACAO VARCHAR1 ",
                                                  "ALTER TABLE PEDIDOCCOMPL ADD FLAGINTEGRACAO VARCHAR1 ",
                                                  "ALTER TABLE PEDIDOICOMPL ADD FLAGINTEGRACAO VARCHAR1 "));
    }
    Gravador gravador(cn);
    integracao::CriaCamposFlagIntegracao(rotinas, cn, query);
    EXPECT_THAT(gravador.comandos(), IsEmpty());
}

// The generator was set to 42 and capture switched off, but the repeat run only resets INTEGGERAL
// to 0 and rewrites the procedure, leaving the generator at 42.
TEST_F(NucleoCaptura, ARepeatedRunOnlySwitchesCaptureBackOnAndRewritesTheProcedure) {
    garanteNucleo();
    executa("SET GENERATOR G_ORDEMINTEG TO 42");
    executa("UPDATE PARATLM SET INTEGGERAL = 1");
    Gravador gravador(cn);
    garanteNucleo();
    EXPECT_THAT(gravador.comandos(), ElementsAre("UPDATE PARATLM SET INTEGGERAL = 0 ",
                                                 integracao::TextoProcedureGravaMvIntegGeral()));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM PARATLM WHERE INTEGGERAL = 0"),
              inteiro("SELECT COUNT(*) FROM PARATLM"));
    EXPECT_EQ(generator(), 42);
}

TEST_F(NucleoCaptura, AMissingChangeLogIsCreatedWithItsKey) {
    cn.clearStatementCache(); // the fixture's DELETE keeps the table in use
    executa("DROP TABLE MVINTEGGERAL");
    Gravador gravador(cn);
    // With no items to number, the generator is created but never set, so it reads 0. The primary
    // key is added as a separate ALTER after the CREATE TABLE.
    integracao::CriaTabelaMvIntegGeral(rotinas, cn, query);
    EXPECT_THAT(
        gravador.comandos(),
        ElementsAre("ALTER TABLE TABINTE ALTER TABELA TYPE VARCHAR30",
                    "ALTER TABLE PARATLM ADD INTEGGERAL INTEIRO", "UPDATE PARATLM SET INTEGGERAL = 0 ",
                    "CREATE GENERATOR G_ORDEMINTEG",
                    "CREATE TABLE MVINTEGGERAL ( ORDEM INTEIRO NOT NULL, ACAO VARCHAR1, TABELA VARCHAR30, "
                    "CHAVE0 VARCHAR40, CHAVE1 VARCHAR50, CHAVE2 VARCHAR30, CHAVE3 VARCHAR30, CHAVE4 "
                    "VARCHAR30, CHAVE5 VARCHAR30, CHAVE6 VARCHAR30, CHAVE7 VARCHAR30, CHAVE8 VARCHAR30, "
                    "CHAVE9 VARCHAR30);",
                    "ALTER TABLE MVINTEGGERAL ADD CONSTRAINT PK_MVINTEGGERAL PRIMARY KEY (ORDEM)"));
    EXPECT_THAT(
        coluna("SELECT TRIM(RDB$FIELD_NAME) || ' ' || TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS "
               "WHERE RDB$RELATION_NAME = 'MVINTEGGERAL' ORDER BY RDB$FIELD_POSITION"),
        ElementsAre("ORDEM INTEIRO", "ACAO VARCHAR1", "TABELA VARCHAR30", "CHAVE0 VARCHAR40",
                    "CHAVE1 VARCHAR50", "CHAVE2 VARCHAR30", "CHAVE3 VARCHAR30", "CHAVE4 VARCHAR30",
                    "CHAVE5 VARCHAR30", "CHAVE6 VARCHAR30", "CHAVE7 VARCHAR30", "CHAVE8 VARCHAR30",
                    "CHAVE9 VARCHAR30"));
    EXPECT_TRUE(rotinas.fbExisteObjeto(cn, "PK_MVINTEGGERAL", "MVINTEGGERAL", schema::tipo::constraint));
    EXPECT_TRUE(rotinas.fbCamposIndice("PK_MVINTEGGERAL", "ORDEM"));
    EXPECT_EQ(generator(), 0);
}

// The cases run one after another on the same database, so the last one drops a TABINTE already
// set to VARCHAR40. In none of them is a TABINTE statement sent.
TEST_F(NucleoCaptura, TabInteIsSwitchedOnlyWhenItNeedsIt) {
    const struct {
        const char* preparo;
        const char* caso;
    } casos[] = {
        {"ALTER TABLE TABINTE ALTER TABELA TYPE VARCHAR30", "already VARCHAR30"},
        {"ALTER TABLE TABINTE ALTER TABELA TYPE VARCHAR40", "wider than 30: never shortened"},
        {"DROP TABLE TABINTE", "no TABINTE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        executa(c.preparo);
        Gravador gravador(cn);
        integracao::CriaTabelaMvIntegGeral(rotinas, cn, query);
        for (const auto& comando : gravador.comandos())
            EXPECT_EQ(comando.find("TABINTE"), std::string::npos) << comando;
        // The rest of the core still ran.
        EXPECT_EQ(db::asInt(cn.scalar("SELECT COUNT(*) FROM PARATLM WHERE INTEGGERAL <> 0")), 0);
    }
}

TEST_F(NucleoCaptura, Firebird2SwitchesTabInteThroughTheSystemTable) {
    // Firebird 3 refuses the 2.x statement, which shows its exact text and that nothing
    // after it ran.
    const std::string esperado = "UPDATE RDB$RELATION_FIELDS SET RDB$FIELD_SOURCE = \"VARCHAR30\"\r"
                                 "WHERE (RDB$FIELD_NAME = \"TABELA\") AND (RDB$RELATION_NAME = \"TABINTE\")";
    // The Firebird2 variant changes the domain by updating RDB$RELATION_FIELDS directly, with CR
    // line breaks and double-quoted literals.
    schema::TRotinasComunsConfiguracao rotinas2(cn, schema::ServerVariant::Firebird2);
    Gravador gravador(cn);
    try {
        integracao::CriaTabelaMvIntegGeral(rotinas2, cn, query);
        FAIL() << "Firebird 3 took an update of a system table";
    } catch (const schema::Erro& e) {
        EXPECT_THAT(e.what(), StartsWith("Erro ao executar comando " + esperado + " : Motivo.: "));
    }
    // The refused UPDATE is the only statement sent, so INTEGGERAL is never added and no
    // transaction is left open.
    EXPECT_THAT(gravador.comandos(), ElementsAre(esperado));
    EXPECT_FALSE(rotinas.fbExisteObjeto(cn, "INTEGGERAL", "PARATLM", schema::tipo::campo));
    EXPECT_FALSE(cn.inTransaction());
}

} // namespace
