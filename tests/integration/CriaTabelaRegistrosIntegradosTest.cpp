/*
 * Tests CriaTabelaRegistrosIntegrados, which creates REGISTROSINTEGRADOS keyed on ORDEM, MAQUINA
 * and MAQUINAECF, copies the existing INTEGMAQUINA rows into it with one INSERT…SELECT, and writes
 * two triggers. The first removes an item's history when its MVINTEGGERAL row is deleted; the
 * second adds a row stamped with the server's time on each new INTEGMAQUINA row. The fixture adds
 * MAQUINAECF with default '0000' and seeds two items and three deliveries. The tests check the
 * resulting schema and data, that a repeated run rewrites only the triggers, and that a failed
 * copy drops the table so the next run copies again.
 */
#include "BancoIntegracao.h"

#include "integration/CriaTabelaRegistrosIntegrados.h"
#include "schema/Erro.h"

#include <gtest/gtest.h>

namespace {

using namespace integracaotest;

// The expected statements are compared verbatim, including letter case and the CR line breaks in
// the trigger texts.
const std::string copiaEntregas =
    "INSERT INTO registrosintegrados (ORDEM, MAQUINA, MAQUINAECF, DATAINTEG) SELECT INTEGMAQUINA.ORDEM, "
    "INTEGMAQUINA.MAQUINA, INTEGMAQUINA.MAQUINAECF, INTEGMAQUINA.dataatual from INTEGMAQUINA";
const std::string exclusaoItem =
    "CREATE OR ALTER trigger mvinteggeral_ad0 for mvinteggeral\r"
    "active after delete position 0\r"
    "AS\r"
    "begin\r"
    "   DELETE FROM registrosintegrados WHERE REGISTROSINTEGRADOS.ordem = OLD.ordem;\r"
    "end";
const std::string inclusaoEntrega =
    "CREATE OR ALTER trigger integmaquina_ai0 for integmaquina\r"
    "active after insert position 0\r"
    "AS\r"
    "begin\r"
    "  INSERT INTO REGISTROSINTEGRADOS (ORDEM, MAQUINA, MAQUINAECF, DATAINTEG)\r"
    "       VALUES (NEW.ORDEM, NEW.MAQUINA, NEW.MAQUINAECF, (select cast(\"NOW\" as timestamp) from "
    "rdb$database));\r"
    "end";

class CriaTabelaRegistrosIntegradosTest : public ::testing::Test {
protected:
    // The COMMIT makes the new MAQUINAECF column usable by the inserts that follow. The two rows
    // that omit it get the default '0000'.
    CriaTabelaRegistrosIntegradosTest() {
        b.executa(R"(
            ALTER TABLE INTEGMAQUINA ADD MAQUINAECF VARCHAR4 DEFAULT '0000' NOT NULL;
            COMMIT;
            DELETE FROM INTEGMAQUINA;
            DELETE FROM MVINTEGGERAL;
            INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (1, 'I', 'CLIENTE', '00000001');
            INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (2, 'A', 'CLIENTE', '00000002');
            INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, MAQUINAECF, ATUALIZOU, DATAATUAL)
                VALUES (1, 'M1', '0001', 'S', '2025-11-01 10:00:00');
            INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (1, 'M2', 'N', '2025-11-02 11:30:00');
            INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (2, 'M1', 'N', '2025-11-03 12:45:00');
        )");
    }

    // Ordering by the full key keeps the row order stable for comparison.
    std::vector<std::string> historico() {
        return b.linhas("SELECT ORDEM, MAQUINA, MAQUINAECF, DATAINTEG FROM REGISTROSINTEGRADOS "
                        "ORDER BY ORDEM, MAQUINA, MAQUINAECF");
    }

    BancoIntegracao b;
};

TEST_F(CriaTabelaRegistrosIntegradosTest, CriaATabelaCopiaAsEntregasECriaOsTriggers) {
    Gravador gravador(b.cn);
    integracao::CriaTabelaRegistrosIntegrados(b.rotinas, b.cn, b.query);

    // Each column must use the given domain and be NOT NULL (a null flag of 1).
    EXPECT_EQ(
        b.linhas("SELECT F.RDB$FIELD_NAME, F.RDB$FIELD_SOURCE, F.RDB$NULL_FLAG FROM RDB$RELATION_FIELDS F "
                 "WHERE F.RDB$RELATION_NAME = 'REGISTROSINTEGRADOS' ORDER BY F.RDB$FIELD_POSITION"),
        (std::vector<std::string>{"ORDEM|INTEIRO|1", "MAQUINA|CHAR40|1", "MAQUINAECF|VARCHAR4|1",
                                  "DATAINTEG|DATA|1"}));
    EXPECT_TRUE(b.rotinas.fbCamposIndice("PK_REGISTROSINTEGRADOS", "ORDEM,MAQUINA,MAQUINAECF"));
    // The copy keeps DATAATUAL as DATAINTEG: '2025-11-01 10:00:00' reads back as "01/11/2025
    // 10:00:00", and rows inserted without MAQUINAECF show "0000".
    EXPECT_EQ(historico(),
              (std::vector<std::string>{"1|M1|0001|01/11/2025 10:00:00", "1|M2|0000|02/11/2025 11:30:00",
                                        "2|M1|0000|03/11/2025 12:45:00"}));
    // The copy is sent before the two triggers, and each of them only once.
    EXPECT_EQ(gravador.comecandoCom({"INSERT INTO registrosintegrados", "CREATE OR ALTER trigger"}),
              (std::vector<std::string>{copiaEntregas, exclusaoItem, inclusaoEntrega}));
    // The stored trigger source is checked against what corpoGuardado takes from the sent text,
    // with "AS\r" as the marker.
    EXPECT_EQ(b.fonteTrigger("MVINTEGGERAL_AD0"), corpoGuardado(exclusaoItem, "AS\r"));
    EXPECT_EQ(b.fonteTrigger("INTEGMAQUINA_AI0"), corpoGuardado(inclusaoEntrega, "AS\r"));
    EXPECT_FALSE(b.cn.inTransaction());
}

TEST_F(CriaTabelaRegistrosIntegradosTest, TriggersMantemOHistorico) {
    integracao::CriaTabelaRegistrosIntegrados(b.rotinas, b.cn, b.query);
    // The server time read before the insert is a lower bound for the stamp the trigger writes.
    const auto antes = db::asTimestamp(b.valor("SELECT CAST('NOW' AS TIMESTAMP) FROM RDB$DATABASE"));

    b.executa(
        "INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, MAQUINAECF, ATUALIZOU) VALUES (2, 'M2', '0003', 'N');");
    const auto carimbo = b.valor("SELECT DATAINTEG FROM REGISTROSINTEGRADOS WHERE ORDEM = 2 AND MAQUINA = "
                                 "'M2' AND MAQUINAECF = '0003'");
    ASSERT_FALSE(db::isNull(carimbo));
    EXPECT_GE(db::asTimestamp(carimbo), antes); // the server's time of the insert

    // Deleting item 1 removes both of its history rows (M1 and M2) through the delete trigger,
    // leaving only item 2.
    b.executa("DELETE FROM MVINTEGGERAL WHERE ORDEM = 1;");
    EXPECT_EQ(b.linhas("SELECT DISTINCT ORDEM FROM REGISTROSINTEGRADOS"), std::vector<std::string>{"2"});
}

// On the second run no INSERT, CREATE TABLE or ALTER TABLE is sent, so the deleted ORDEM 2 rows
// are not copied back. Both triggers are still rewritten.
TEST_F(CriaTabelaRegistrosIntegradosTest, NovaExecucaoNaoCopiaDeNovo) {
    integracao::CriaTabelaRegistrosIntegrados(b.rotinas, b.cn, b.query);
    b.executa("DELETE FROM REGISTROSINTEGRADOS WHERE ORDEM = 2;");
    const auto antes = historico();

    Gravador gravador(b.cn);
    integracao::CriaTabelaRegistrosIntegrados(b.rotinas, b.cn, b.query);

    EXPECT_EQ(historico(), antes);
    EXPECT_EQ(gravador.comecandoCom({"INSERT INTO", "CREATE TABLE", "ALTER TABLE"}),
              std::vector<std::string>{});
    EXPECT_EQ(gravador.comecandoCom({"CREATE OR ALTER trigger"}),
              (std::vector<std::string>{exclusaoItem, inclusaoEntrega}));
}

// DATAINTEG is NOT NULL, so one delivery without DATAATUAL makes the whole copy fail. The table is
// then dropped and the transaction closed, and once the date is restored a new run copies all
// three rows.
TEST_F(CriaTabelaRegistrosIntegradosTest, CopiaQueFalhaDesfazATabelaParaANovaExecucaoCopiar) {
    // A delivery row without its date cannot go into the history.
    b.executa("UPDATE INTEGMAQUINA SET DATAATUAL = NULL WHERE ORDEM = 2;");

    try {
        integracao::CriaTabelaRegistrosIntegrados(b.rotinas, b.cn, b.query);
        FAIL() << "a cópia passou";
    } catch (const schema::Erro& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind("Erro ao criar tabela RegistrosIntegrados. Motivo.: Erro ao executar "
                                        "comando " +
                                            copiaEntregas + " : Motivo.: ",
                                        0),
            0u)
            << e.what();
    }
    EXPECT_FALSE(b.existeTabela("REGISTROSINTEGRADOS"));
    EXPECT_FALSE(b.cn.inTransaction());

    b.executa("UPDATE INTEGMAQUINA SET DATAATUAL = '2025-11-03 12:45:00' WHERE ORDEM = 2;");
    integracao::CriaTabelaRegistrosIntegrados(b.rotinas, b.cn, b.query);
    EXPECT_EQ(historico().size(), 3u);
}

} // namespace
