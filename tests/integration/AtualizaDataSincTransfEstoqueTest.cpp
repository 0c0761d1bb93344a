/*
 * Checks AtualizaDataSincTransfEstoque against a real database: it must stamp 'NOW' into DATASINC
 * only on TRANSFESTOQUE rows that have no date, in one Update statement. Each test compares the
 * table's trigger rows, name and inactive flag, before and after the call, so triggers it switches
 * off must be back on afterwards. It must also leave no transaction open. On failure the stamp
 * must be rolled back and the error rethrown as schema::Erro with a fixed message prefix.
 */
#include "BancoIntegracao.h"

#include "integration/AtualizaDataSincTransfEstoque.h"
#include "schema/Erro.h"

#include <gtest/gtest.h>

namespace {

using namespace integracaotest;

// TRANSFESTOQUE right after the column was added: one transfer already stamped, the other
// rows without a date; and an update trigger of the ERP that refuses changes of received
// transfers, which the fill must not meet.
class AtualizaDataSincTransfEstoqueTest : public ::testing::Test {
protected:
    AtualizaDataSincTransfEstoqueTest() {
        b.executa(R"(
            ALTER TABLE TRANSFESTOQUE ADD DATASINC DATA;
            COMMIT;
            UPDATE TRANSFESTOQUE SET DATASINC = '2024-07-01 09:00:00' WHERE DOCUMENTO = 'TR00000000';
            CREATE EXCEPTION E_TRANSF_RECEBIDA 'transferencia recebida';
            SET TERM ^;
            CREATE TRIGGER TRANSFESTOQUE_BU_TESTE FOR TRANSFESTOQUE ACTIVE BEFORE UPDATE POSITION 0 AS
            BEGIN IF (OLD.STATUS = 'R') THEN EXCEPTION E_TRANSF_RECEBIDA; END^
            SET TERM ;^
        )");
    }

    std::vector<std::string> triggers() {
        return b.linhas("SELECT RDB$TRIGGER_NAME, RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                        "WHERE RDB$RELATION_NAME = 'TRANSFESTOQUE' ORDER BY 1");
    }

    BancoIntegracao b;
};

TEST_F(AtualizaDataSincTransfEstoqueTest, CarimbaSoAsTransferenciasSemDataComOsTriggersDesligados) {
    const auto antes = triggers();
    // Read from the server clock before the call, so every row stamped by 'NOW' must compare
    // greater than or equal to it.
    const auto agora = db::asTimestamp(b.valor("SELECT CAST('NOW' AS TIMESTAMP) FROM RDB$DATABASE"));
    Gravador gravador(b.cn);

    integracao::AtualizaDataSincTransfEstoque(b.rotinas, b.cn);

    EXPECT_EQ(gravador.comecandoCom({"Update"}),
              std::vector<std::string>{"Update TransfEstoque Set DataSinc = 'NOW' Where DataSinc Is Null"});
    // The row stamped in the fixture keeps its own date, which shows the Where clause skips rows
    // that already have a value.
    EXPECT_EQ(b.linhas("SELECT DATASINC FROM TRANSFESTOQUE WHERE DOCUMENTO = 'TR00000000'"),
              std::vector<std::string>{"01/07/2024 09:00:00"});
    // Every other transfer must now carry a date no older than agora, so the two counts match only
    // if none was missed.
    EXPECT_EQ(
        b.inteiro("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DOCUMENTO <> 'TR00000000' AND DATASINC >= '" +
                  agora.toSqlLiteral() + "'"),
        b.inteiro("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DOCUMENTO <> 'TR00000000'"));
    EXPECT_EQ(triggers(), antes);
    // The table has two triggers here, so the equality above covers more than the fixture's own
    // trigger.
    EXPECT_EQ(antes.size(), 2u);
    EXPECT_FALSE(b.cn.inTransaction());
}

TEST_F(AtualizaDataSincTransfEstoqueTest, FalhaDesfazOCarimboEReligaOsTriggers) {
    // Any stamp from 2025 on breaks this check, so 'NOW' fails while the fixture's 2024 stamp
    // still passes.
    b.executa("ALTER TABLE TRANSFESTOQUE ADD CONSTRAINT CK_TRANSF_TESTE CHECK (DATASINC < '2025-01-01');");
    const auto antes = triggers();

    try {
        integracao::AtualizaDataSincTransfEstoque(b.rotinas, b.cn);
        FAIL() << "carimbou";
    } catch (const schema::Erro& e) {
        const std::string texto = e.what();
        // rfind with position 0 returns 0 only when the text starts with the prefix; the
        // database's own reason must follow it.
        EXPECT_EQ(texto.rfind("Erro ao atualizar datasinc na tabela transfestoque. Motivo : ", 0), 0u)
            << texto;
        EXPECT_NE(texto.find("CK_TRANSF_TESTE"), std::string::npos) << texto;
    }
    // All rows except the pre-stamped one are still without a date, so nothing of the failed
    // Update stayed committed.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL"),
              b.inteiro("SELECT COUNT(*) FROM TRANSFESTOQUE") - 1);
    EXPECT_EQ(triggers(), antes);
    EXPECT_FALSE(b.cn.inTransaction());
}

} // namespace
