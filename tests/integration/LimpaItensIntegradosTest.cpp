/*
 * Tests LimpaItensIntegrados, which deletes each MVINTEGGERAL item that has deliveries and none
 * other than 'S', then every 'S' delivery, and runs the two deletes in one transaction. The
 * fixture creates the history table before adding the rows, so the history copy is empty and the
 * insert trigger records each delivery as it arrives. The delete trigger then takes an item's
 * history away with the item. The tests check the purge result, that nothing is sent when no
 * delivery is 'S', and that a failure in either delete undoes both.
 */
#include "BancoIntegracao.h"

#include "integration/CriaTabelaRegistrosIntegrados.h"
#include "integration/LimpaItensIntegrados.h"
#include "schema/Erro.h"

#include <gtest/gtest.h>

namespace {

using namespace integracaotest;

// Change items 1 to 5 with their deliveries, recorded in the history as they come in:
//   1: S on both machines     2: S on M1, N on M2     3: no delivery
//   4: S on M1 only           5: N on M1 only
class LimpaItensIntegradosTest : public ::testing::Test {
protected:
    // The deliveries and items are cleared and MAQUINAECF is added before
    // CriaTabelaRegistrosIntegrados runs, so its copy finds nothing and the history below comes
    // only from the trigger.
    LimpaItensIntegradosTest() {
        b.executa(R"(
            DELETE FROM INTEGMAQUINA;
            DELETE FROM MVINTEGGERAL;
            ALTER TABLE INTEGMAQUINA ADD MAQUINAECF VARCHAR4 DEFAULT '0000' NOT NULL;
        )");
        integracao::CriaTabelaRegistrosIntegrados(b.rotinas, b.cn, b.query);
        b.executa(R"(
            INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (1, 'I', 'CLIENTE', '00000001');
            INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (2, 'A', 'CLIENTE', '00000002');
            INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (3, 'A', 'PRODUTO', '00000003');
            INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (4, 'E', 'PRODUTO', '00000004');
            INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (5, 'I', 'PRODUTO', '00000005');
            INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (1, 'M1', 'S', '2025-11-01');
            INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (1, 'M2', 'S', '2025-11-01');
            INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (2, 'M1', 'S', '2025-11-02');
            INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (2, 'M2', 'N', '2025-11-02');
            INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (4, 'M1', 'S', '2025-11-04');
            INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (5, 'M1', 'N', '2025-11-05');
        )");
    }

    // Each helper returns rows ordered by key, so whole vectors can be compared.
    std::vector<std::string> itens() { return b.linhas("SELECT ORDEM FROM MVINTEGGERAL ORDER BY ORDEM"); }
    std::vector<std::string> entregas() {
        return b.linhas("SELECT ORDEM, MAQUINA, ATUALIZOU FROM INTEGMAQUINA ORDER BY ORDEM, MAQUINA");
    }
    std::vector<std::string> historico() {
        return b.linhas("SELECT ORDEM, MAQUINA FROM REGISTROSINTEGRADOS ORDER BY ORDEM, MAQUINA");
    }

    BancoIntegracao b;
};

TEST_F(LimpaItensIntegradosTest, ExcluiOsItensEntreguesATodasAsMaquinasEAsEntregasFeitas) {
    Gravador gravador(b.cn);
    integracao::LimpaItensIntegrados(b.cn);

    // comandos drops the SELECTs, leaving the two deletes in this order with their exact text.
    EXPECT_EQ(
        gravador.comandos(),
        (std::vector<std::string>{
            "Delete FROM MVINTEGGERAl WHERE MVINTEGGERAL.ORDEM in (Select DISTINCT ORDEM from INTEGMAQUINA "
            "WHERE ATUALIZOU = \"S\" AND ORDEM NOT IN (Select ORDEM from INTEGMAQUINA WHERE ATUALIZOU <> "
            "\"S\"))",
            "Delete FROM INTEGMAQUINA WHERE ATUALIZOU = \"S\""}));
    // Items pending on a machine and items not delivered anywhere stay.
    EXPECT_EQ(itens(), (std::vector<std::string>{"2", "3", "5"}));
    EXPECT_EQ(entregas(), (std::vector<std::string>{"2|M2|N", "5|M1|N"}));
    // The history of the deleted items goes with them; the rest is kept.
    EXPECT_EQ(historico(), (std::vector<std::string>{"2|M1", "2|M2", "5|M1"}));
}

// With nothing delivered there is nothing to purge: neither deletion is sent, nothing changes.
TEST_F(LimpaItensIntegradosTest, SemEntregaFeitaNadaEhExcluido) {
    // With every delivery set to 'N', LimpaItensIntegrados sends no delete and leaves all six
    // deliveries in place.
    b.executa("UPDATE INTEGMAQUINA SET ATUALIZOU = 'N'");
    const auto itensAntes = itens();
    Gravador gravador(b.cn);
    integracao::LimpaItensIntegrados(b.cn);
    EXPECT_EQ(gravador.comandos(), std::vector<std::string>{});
    EXPECT_EQ(itens(), itensAntes);
    EXPECT_EQ(entregas().size(), 6u);
    EXPECT_FALSE(b.cn.inTransaction());

    // One delivery made is enough for the purge to run again.
    b.executa("UPDATE INTEGMAQUINA SET ATUALIZOU = 'S' WHERE ORDEM = 4");
    gravador.limpa();
    // Item 1 was set to 'N' above, so only item 4 is all 'S' now. It and its delivery go, leaving
    // items 1, 2, 3 and 5.
    integracao::LimpaItensIntegrados(b.cn);
    EXPECT_EQ(gravador.comandos().size(), 2u);
    EXPECT_EQ(itens(), (std::vector<std::string>{"1", "2", "3", "5"}));
}

TEST_F(LimpaItensIntegradosTest, FalhaDesfazAsDuasExclusoes) {
    // The trigger blocks only the deletion of item 4, which is in the purge set together with item
    // 1.
    b.executa(R"(
        CREATE EXCEPTION E_TESTE_BLOQUEIO 'exclusao bloqueada';
        SET TERM ^;
        CREATE TRIGGER MVINTEGGERAL_BD_TESTE FOR MVINTEGGERAL ACTIVE BEFORE DELETE POSITION 0 AS
        BEGIN IF (OLD.ORDEM = 4) THEN EXCEPTION E_TESTE_BLOQUEIO; END^
        SET TERM ;^
    )");
    const auto itensAntes = itens();
    const auto entregasAntes = entregas();

    // The error prefix is followed by the server message, which names the exception. Item 1's
    // deletion in the same statement and the delivery deletes are all rolled back.
    try {
        integracao::LimpaItensIntegrados(b.cn);
        FAIL() << "a exclusão bloqueada passou";
    } catch (const schema::Erro& e) {
        const std::string texto = e.what();
        EXPECT_EQ(texto.rfind("Erro ao limpar tabelas MVINTEGGERAL E INTEGMAQUINA. Motivo : ", 0), 0u)
            << texto;
        EXPECT_NE(texto.find("E_TESTE_BLOQUEIO"), std::string::npos) << texto;
    }
    EXPECT_FALSE(b.cn.inTransaction());
    EXPECT_EQ(itens(), itensAntes);
    EXPECT_EQ(entregas(), entregasAntes);
}

} // namespace
