// PGRAVA_MVINTEGGERAL as the configuration window writes it on its second connection.

#include "BancoCaptura.h"

#include "integration/CriaProcedureGravaMvIntegGeral.h"
#include "integration/CriaTabelaMvIntegGeral.h"
#include "integration/CriaTabelaMvIntegTemp.h"
#include "schema/Erro.h"

#include <gmock/gmock.h>

using namespace capturatest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Written with LF here; sent with CR LF.
std::string comCrLf(std::string texto) {
    // Turns every LF into CR LF, so the raw literal below can be written with plain newlines.
    std::string out;
    for (char c : texto)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The text is compared byte for byte, including the three spaces after the procedure name and the
// column alignment.
const std::string procedureEsperada = comCrLf(R"(CREATE OR ALTER PROCEDURE PGRAVA_MVINTEGGERAL   (
    ACAO VARCHAR(1),
    TABELA VARCHAR(30),
    CHAVE0 VARCHAR(50),
    CHAVE1 VARCHAR(50),
    CHAVE2 VARCHAR(30),
    CHAVE3 VARCHAR(30),
    CHAVE4 VARCHAR(30),
    CHAVE5 VARCHAR(30),
    CHAVE6 VARCHAR(30),
    CHAVE7 VARCHAR(30),
    CHAVE8 VARCHAR(30),
    CHAVE9 VARCHAR(30))
AS
DECLARE VARIABLE MINTEGGERAL INTEGER;
DECLARE VARIABLE MORDEM      INTEGER;
BEGIN
SELECT PARATLM.INTEGGERAL FROM PARATLM INTO :MINTEGGERAL;
IF (:MINTEGGERAL = 0) THEN
  BEGIN
    SELECT GEN_ID(G_ORDEMINTEG,1) FROM RDB$DATABASE INTO :MORDEM;
    INSERT INTO MVINTEGGERAL(ORDEM,  ACAO,   TABELA,
                             CHAVE0, CHAVE1, CHAVE2,
                             CHAVE3, CHAVE4, CHAVE5,
                             CHAVE6, CHAVE7, CHAVE8, CHAVE9)
                      VALUES(:MORDEM, :ACAO,   :TABELA,
                             :CHAVE0, :CHAVE1, :CHAVE2,
                             :CHAVE3, :CHAVE4, :CHAVE5,
                             :CHAVE6, :CHAVE7, :CHAVE8, :CHAVE9);
    INSERT INTO MVINTEGTEMP( ORDEM ) VALUES (:MORDEM );
  END
END)");

// The procedure is written on a second connection opened from the same database, separate from the
// fixture's cn that builds the tables.
class ProcedureGravaMvIntegGeral : public BancoCaptura {
protected:
    ProcedureGravaMvIntegGeral() : segunda(banco.connect()) {}

    // The procedure body inserts into MVINTEGGERAL and MVINTEGTEMP, so both tables must exist
    // before CriaProcedureGravaMvIntegGeral is called.
    void nucleo() {
        integracao::CriaTabelaMvIntegGeral(rotinas, cn, query);
        integracao::CriaTabelaMvIntegTemp(rotinas, cn, query);
    }
    bool existeProcedure() {
        return inteiro(
                   "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PGRAVA_MVINTEGGERAL'") ==
               1;
    }
    // Checks whether a row inserted on the second connection before the call was committed or
    // rolled back along with the procedure.
    bool existeUnidade(const char* unidade) {
        return inteiro(std::string("SELECT COUNT(*) FROM UNIDADES WHERE UNIDADE = '") + unidade + "'") == 1;
    }

    std::unique_ptr<db::Connection> segunda; // the window's client-library connection
};

// The call sends exactly one statement, the same text TextoProcedureGravaMvIntegGeral returns, and
// ends outside a transaction.
TEST_F(ProcedureGravaMvIntegGeral, IsSentAsOneStatementAndStoredAsSent) {
    nucleo();
    Gravador gravador(*segunda);
    integracao::CriaProcedureGravaMvIntegGeral(*segunda);
    EXPECT_THAT(gravador.textos(), ElementsAre(procedureEsperada));
    EXPECT_EQ(integracao::TextoProcedureGravaMvIntegGeral(), procedureEsperada);
    EXPECT_FALSE(segunda->inTransaction());

    // The server keeps the body after "AS" and the parameters in declaration order.
    const auto corpo = procedureEsperada.substr(procedureEsperada.find("\r\nAS\r\n") + 6);
    EXPECT_EQ(db::asString(valor("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                                 "WHERE RDB$PROCEDURE_NAME = 'PGRAVA_MVINTEGGERAL'")),
              corpo);
    // RDB$PARAMETER_TYPE 0 selects the input parameters, which must come back in declaration
    // order.
    EXPECT_THAT(coluna("SELECT RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = "
                       "'PGRAVA_MVINTEGGERAL' AND RDB$PARAMETER_TYPE = 0 ORDER BY RDB$PARAMETER_NUMBER"),
                ElementsAre("ACAO", "TABELA", "CHAVE0", "CHAVE1", "CHAVE2", "CHAVE3", "CHAVE4", "CHAVE5",
                            "CHAVE6", "CHAVE7", "CHAVE8", "CHAVE9"));
}

// The insert made before the call is committed together with the procedure, which shows the call
// joined the open transaction instead of starting its own.
TEST_F(ProcedureGravaMvIntegGeral, JoinsTheOpenTransactionAndCommitsIt) {
    nucleo();
    segunda->startTransaction();
    segunda->execute("INSERT INTO UNIDADES (UNIDADE, DESCRICAO) VALUES ('T9', 'Nove')");
    integracao::CriaProcedureGravaMvIntegGeral(*segunda);
    EXPECT_FALSE(segunda->inTransaction());
    EXPECT_TRUE(existeUnidade("T9"));
    EXPECT_TRUE(existeProcedure());
}

// Without MVINTEGTEMP the server rejects the body. The whole transaction is rolled back, so the
// earlier insert is lost too, and the message starts with "Erro: " and names the missing table.
TEST_F(ProcedureGravaMvIntegGeral, AFailureRollsBackAndCarriesTheServerMessage) {
    integracao::CriaTabelaMvIntegGeral(rotinas, cn, query); // MVINTEGTEMP still missing
    segunda->startTransaction();
    segunda->execute("INSERT INTO UNIDADES (UNIDADE, DESCRICAO) VALUES ('T9', 'Nove')");
    try {
        integracao::CriaProcedureGravaMvIntegGeral(*segunda);
        FAIL() << "a procedure over a missing table was accepted";
    } catch (const schema::Erro& e) {
        EXPECT_THAT(e.what(), StartsWith("Erro: "));
        EXPECT_THAT(e.what(), HasSubstr("MVINTEGTEMP"));
    }
    EXPECT_FALSE(segunda->inTransaction());
    EXPECT_FALSE(existeUnidade("T9"));
    EXPECT_FALSE(existeProcedure());
    // The connection stays usable: the next OK can write the procedure.
    integracao::CriaTabelaMvIntegTemp(rotinas, cn, query);
    integracao::CriaProcedureGravaMvIntegGeral(*segunda);
    EXPECT_TRUE(existeProcedure());
}

} // namespace
