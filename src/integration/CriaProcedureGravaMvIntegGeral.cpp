/*
 * Holds the fixed source of PGRAVA_MVINTEGGERAL and sends it to the server.
 * TextoProcedureGravaMvIntegGeral builds the text once from its line array;
 * CriaProcedureGravaMvIntegGeral executes it as one statement on a query of its own and turns a
 * failure into schema::Erro after rolling back.
 */
#include "integration/CriaProcedureGravaMvIntegGeral.h"

#include "db/Query.h"
#include "schema/Erro.h"

#include <array>

namespace integracao {

const std::string& TextoProcedureGravaMvIntegGeral() {
    // The lambda runs only on the first call, even when threads call at once, and every later call
    // returns a reference to the same string for the rest of the program.
    static const std::string texto = [] {
        constexpr std::array linhas = {
            "CREATE OR ALTER PROCEDURE PGRAVA_MVINTEGGERAL   (",
            "    ACAO VARCHAR(1),",
            "    TABELA VARCHAR(30),",
            "    CHAVE0 VARCHAR(50),",
            "    CHAVE1 VARCHAR(50),",
            "    CHAVE2 VARCHAR(30),",
            "    CHAVE3 VARCHAR(30),",
            "    CHAVE4 VARCHAR(30),",
            "    CHAVE5 VARCHAR(30),",
            "    CHAVE6 VARCHAR(30),",
            "    CHAVE7 VARCHAR(30),",
            "    CHAVE8 VARCHAR(30),",
            "    CHAVE9 VARCHAR(30))",
            "AS",
            "DECLARE VARIABLE MINTEGGERAL INTEGER;",
            "DECLARE VARIABLE MORDEM      INTEGER;",
            "BEGIN",
            "SELECT PARATLM.INTEGGERAL FROM PARATLM INTO :MINTEGGERAL;",
            "IF (:MINTEGGERAL = 0) THEN",
            "  BEGIN",
            "    SELECT GEN_ID(G_ORDEMINTEG,1) FROM RDB$DATABASE INTO :MORDEM;",
            "    INSERT INTO MVINTEGGERAL(ORDEM,  ACAO,   TABELA,",
            "                             CHAVE0, CHAVE1, CHAVE2,",
            "                             CHAVE3, CHAVE4, CHAVE5,",
            "                             CHAVE6, CHAVE7, CHAVE8, CHAVE9)",
            "                      VALUES(:MORDEM, :ACAO,   :TABELA,",
            "                             :CHAVE0, :CHAVE1, :CHAVE2,",
            "                             :CHAVE3, :CHAVE4, :CHAVE5,",
            "                             :CHAVE6, :CHAVE7, :CHAVE8, :CHAVE9);",
            "    INSERT INTO MVINTEGTEMP( ORDEM ) VALUES (:MORDEM );",
            "  END",
            "END",
        };
        std::string t;
        // CR LF goes only between lines, so the text ends with the final END and no line break.
        for (const char* linha : linhas) {
            if (!t.empty())
                t += "\r\n";
            t += linha;
        }
        return t;
    }();
    return texto;
}

void CriaProcedureGravaMvIntegGeral(db::Connection& conexao) {
    try {
        // When the caller already has a transaction open, the statement joins it, and the commit
        // below also ends it, along with whatever the caller had done in it.
        if (!conexao.inTransaction())
            conexao.startTransaction();
        db::Query query(conexao);
        query.setParamCheck(false); // ":MORDEM" and the like are PSQL variables
        query.setSql(TextoProcedureGravaMvIntegGeral());
        query.execute();
        conexao.commit();
    } catch (const std::exception& e) {
        try {
            if (conexao.inTransaction())
                conexao.rollback();
        } catch (const std::exception&) {
            // The failure that brought us here is the one worth reporting.
        }
        // Only std::exception is caught here, and the message kept is that of the failing
        // statement, not of the rollback.
        throw schema::Erro(std::string("Erro: ") + e.what());
    }
}

} // namespace integracao
