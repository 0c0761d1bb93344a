/*
 * Checks the triggers that CriaTriggerFilaIntegOffline, CriaTriggerFilaIntegOfflineCampos and
 * CriaTriggersLimpezaFilaIntegOffline install on the offline integration queue. Before-insert
 * triggers take each ID from a generator, and after-delete and after-update triggers remove an
 * entry's field rows. The fixture creates the generators and both tables without triggers, with
 * the generators set to 41 and 7 so the first IDs assigned are 42 and 8. The tests check the texts
 * sent and stored, the IDs given, and when field rows go.
 */
#include "BancoIntegracao.h"

#include "integration/TriggersFilaIntegOffline.h"

#include <gtest/gtest.h>

namespace {

using namespace integracaotest;

// Expected verbatim as the third CREATE OR ALTER sent; its lines end in CR LF.
const std::string exclusaoFila =
    "CREATE OR ALTER trigger filaintegoffline_ad0 for filaintegoffline\r\n"
    " active after delete position 0\r\n"
    " AS\r\n"
    " begin\r\n"
    "    DELETE FROM FILAINTEGOFFLINE_CAMPOS WHERE FILAINTEGOFFLINE_CAMPOS.id_fila = "
    "OLD.ID;\r\n"
    " end";
// Field rows go only when an update leaves status at 2; the queue entry itself stays.
const std::string conclusaoFila =
    "CREATE OR ALTER trigger filaintegoffline_au0 for filaintegoffline\r\n"
    " active after update position 0\r\n"
    " AS\r\n"
    " begin\r\n"
    "    if(NEW.status = 2) then\r\n"
    "       DELETE FROM FILAINTEGOFFLINE_CAMPOS WHERE FILAINTEGOFFLINE_CAMPOS.id_fila "
    "= NEW.ID;\r\n"
    " end";

// The queue tables as the opening upgrade leaves them, before their triggers.
class TriggersFilaIntegOfflineTest : public ::testing::Test {
protected:
    TriggersFilaIntegOfflineTest() {
        b.executa(R"(
            CREATE GENERATOR GEN_FILAINTEGOFFLINE_ID;
            CREATE GENERATOR GEN_FILAINTEGOFFLINE_CAMPOS_ID;
            CREATE TABLE FILAINTEGOFFLINE (ID INTEIRO NOT NULL PRIMARY KEY, CODEMPRESA VARCHAR2 NOT NULL,
                STATUS INTEIRO DEFAULT 0, SCRIPT BLOB50 NOT NULL);
            CREATE TABLE FILAINTEGOFFLINE_CAMPOS (ID INTEIRO NOT NULL PRIMARY KEY, ID_FILA INTEIRO NOT NULL,
                CAMPO VARCHAR100 NOT NULL);
            SET GENERATOR GEN_FILAINTEGOFFLINE_ID TO 41;
            SET GENERATOR GEN_FILAINTEGOFFLINE_CAMPOS_ID TO 7;
        )");
    }

    // Called in this order; the tests expect the two cleanup texts as the third and fourth
    // statements sent.
    void criaTriggers() {
        integracao::CriaTriggerFilaIntegOffline(b.rotinas, b.cn);
        integracao::CriaTriggerFilaIntegOfflineCampos(b.rotinas, b.cn);
        integracao::CriaTriggersLimpezaFilaIntegOffline(b.rotinas, b.cn);
    }

    // Queue entries 42 and 43 with two field rows each (8 to 11).
    void enfileira() {
        // The IDs given here, 0, 500 and 99, are overwritten by the before-insert triggers. The
        // queue entries get 42 and 43 and the field rows 8 to 11, in insert order.
        b.executa(R"(
            INSERT INTO FILAINTEGOFFLINE (ID, CODEMPRESA, SCRIPT) VALUES (0, '02', 'UPDATE CLIENTE SET NOME = :NOME');
            INSERT INTO FILAINTEGOFFLINE (ID, CODEMPRESA, SCRIPT) VALUES (500, '03', 'DELETE FROM CLIENTE');
            INSERT INTO FILAINTEGOFFLINE_CAMPOS (ID, ID_FILA, CAMPO) VALUES (0, 42, 'NOME');
            INSERT INTO FILAINTEGOFFLINE_CAMPOS (ID, ID_FILA, CAMPO) VALUES (0, 42, 'CODCLIENTE');
            INSERT INTO FILAINTEGOFFLINE_CAMPOS (ID, ID_FILA, CAMPO) VALUES (0, 43, 'CODCLIENTE');
            INSERT INTO FILAINTEGOFFLINE_CAMPOS (ID, ID_FILA, CAMPO) VALUES (99, 43, 'CODEMPRESA');
        )");
    }
    std::vector<std::string> campos() {
        return b.linhas("SELECT ID_FILA, ID, CAMPO FROM FILAINTEGOFFLINE_CAMPOS ORDER BY ID");
    }

    BancoIntegracao b;
};

// Two runs send eight CREATE OR ALTER statements, four each, and still leave four triggers;
// trigger types 1, 4 and 6 are before insert, after update and after delete.
TEST_F(TriggersFilaIntegOfflineTest, CriaOsQuatroTriggersComOsTextosExatos) {
    Gravador gravador(b.cn);
    criaTriggers();
    criaTriggers(); // CREATE OR ALTER: a second run replaces them

    const auto enviados = gravador.comecandoCom({"CREATE OR ALTER"});
    ASSERT_EQ(enviados.size(), 8u);
    EXPECT_EQ(enviados[2], exclusaoFila);
    EXPECT_EQ(enviados[3], conclusaoFila);
    EXPECT_EQ(
        b.linhas("SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_INACTIVE "
                 "FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME STARTING WITH 'FILAINTEGOFFLINE' ORDER BY 1"),
        (std::vector<std::string>{"FILAINTEGOFFLINE_AD0|FILAINTEGOFFLINE|6|0",
                                  "FILAINTEGOFFLINE_AU0|FILAINTEGOFFLINE|4|0",
                                  "FILAINTEGOFFLINE_BI|FILAINTEGOFFLINE|1|0",
                                  "FILAINTEGOFFLINE_CAMPOS_BI|FILAINTEGOFFLINE_CAMPOS|1|0"}));
    EXPECT_EQ(b.fonteTrigger("FILAINTEGOFFLINE_AD0"), corpoGuardado(exclusaoFila, "AS\r\n"));
    EXPECT_EQ(b.fonteTrigger("FILAINTEGOFFLINE_AU0"), corpoGuardado(conclusaoFila, "AS\r\n"));
    // The ID triggers' stored source is given here directly, CR separated and with trailing
    // spaces.
    EXPECT_EQ(b.fonteTrigger("FILAINTEGOFFLINE_BI"),
              "AS\rBEGIN\r    new.ID = gen_id(GEN_FILAINTEGOFFLINE_ID,1);         \rEND");
    EXPECT_EQ(b.fonteTrigger("FILAINTEGOFFLINE_CAMPOS_BI"),
              "AS\rBEGIN\r    new.ID = gen_id(GEN_FILAINTEGOFFLINE_CAMPOS_ID,1);         \rEND");
}

TEST_F(TriggersFilaIntegOfflineTest, NovosRegistrosRecebemOIdDoGenerator) {
    criaTriggers();
    enfileira();

    EXPECT_EQ(b.linhas("SELECT ID, CODEMPRESA FROM FILAINTEGOFFLINE ORDER BY ID"),
              (std::vector<std::string>{"42|02", "43|03"}));
    EXPECT_EQ(campos(), (std::vector<std::string>{"42|8|NOME", "42|9|CODCLIENTE", "43|10|CODCLIENTE",
                                                  "43|11|CODEMPRESA"}));
}

TEST_F(TriggersFilaIntegOfflineTest, CamposSaemComAEntradaConcluidaOuExcluida) {
    criaTriggers();
    enfileira();

    b.executa("UPDATE FILAINTEGOFFLINE SET STATUS = 1 WHERE ID = 42;");
    // Status 1 leaves the field rows in place.
    EXPECT_EQ(campos().size(), 4u);

    b.executa("UPDATE FILAINTEGOFFLINE SET STATUS = 2 WHERE ID = 42;");
    EXPECT_EQ(campos(), (std::vector<std::string>{"43|10|CODCLIENTE", "43|11|CODEMPRESA"}));
    // The completed entry stays in the queue; only its fields went.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM FILAINTEGOFFLINE"), 2);

    // Deleting entry 43 takes its last two field rows.
    b.executa("DELETE FROM FILAINTEGOFFLINE WHERE ID = 43;");
    EXPECT_EQ(campos(), std::vector<std::string>{});
}

} // namespace
