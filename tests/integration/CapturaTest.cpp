// Change capture end to end: triggers installed on demo ERP tables record every insert,
// update and delete through PGRAVA_MVINTEGGERAL into MVINTEGGERAL and MVINTEGTEMP.

#include "BancoCaptura.h"

#include <gmock/gmock.h>

using namespace capturatest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Names the tests over BancoCaptura, so each one starts from a fresh demo database whose change
// log the constructor has already emptied.
class Captura : public BancoCaptura {};

TEST_F(Captura, InsertUpdateAndDeleteAreRecordedWithTheKeyInKeyOrder) {
    capturando("PROMOCAOPRODUTO"); // key (CODPROMO INTEIRO, CODPROD CHAR8, CODGRADE VARCHAR6)
    // The three statements should yield exactly three items, one per statement, with ACAO I, A and
    // E.
    executa(
        "INSERT INTO PROMOCAOPRODUTO (CODPROMO, CODPROD, CODGRADE, PRECOPROMO) VALUES (7, 'P1', 'G1', 10)");
    executa("UPDATE PROMOCAOPRODUTO SET PRECOPROMO = 12 WHERE CODPROMO = 7");
    executa("DELETE FROM PROMOCAOPRODUTO WHERE CODPROMO = 7");
    // CHAR keys travel padded, as the column holds them; unused slots are empty, not NULL.
    const std::vector<std::string> chave = {"7", "P1      ", "G1"};
    // item() pads each three-key vector to ten slots with "". That must equal what itens() reads
    // for the unused CHAVE3 to CHAVE9; a NULL there would read "<NULL>" and fail.
    EXPECT_THAT(itens(), ElementsAre(item("I", "PROMOCAOPRODUTO", chave), item("A", "PROMOCAOPRODUTO", chave),
                                     item("E", "PROMOCAOPRODUTO", chave)));
    // Numbered from G_ORDEMINTEG.
    EXPECT_THAT(coluna("SELECT ORDEM FROM MVINTEGGERAL ORDER BY ORDEM"), ElementsAre("1", "2", "3"));
    // GEN_ID with step 0 reads the generator without advancing it, so 3 shows each item drew one
    // number and nothing else did.
    EXPECT_EQ(inteiro("SELECT GEN_ID(G_ORDEMINTEG, 0) FROM RDB$DATABASE"), 3);
}

TEST_F(Captura, TheTransactionSeesItsItemsInMvIntegTempUntilItEnds) {
    capturando("UNIDADES");
    // A second connection, opened before the transaction starts, looks at MVINTEGTEMP from outside
    // it.
    auto outra = banco.connect();
    cn.startTransaction();
    executa("INSERT INTO UNIDADES (UNIDADE, DESCRICAO) VALUES ('T1', 'Um')");
    executa("UPDATE UNIDADES SET DESCRICAO = 'Dois' WHERE UNIDADE = 'T1'");
    const auto temporarios = coluna("SELECT ORDEM FROM MVINTEGTEMP ORDER BY ORDEM");
    EXPECT_EQ(temporarios.size(), 2u);
    // While the transaction is open, both items sit in MVINTEGTEMP and in MVINTEGGERAL under the
    // same ORDEM values.
    EXPECT_EQ(temporarios, coluna("SELECT ORDEM FROM MVINTEGGERAL ORDER BY ORDEM"));
    // Seen from the other connection, those rows are not there while this transaction is open.
    EXPECT_EQ(db::asInt(outra->scalar("SELECT COUNT(*) FROM MVINTEGTEMP")), 0);
    cn.commit();

    // Once committed, MVINTEGTEMP is empty again, while the log keeps both items.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM MVINTEGTEMP"), 0);
    EXPECT_THAT(itens(), ElementsAre(item("I", "UNIDADES", {"T1"}), item("A", "UNIDADES", {"T1"})));

    cn.startTransaction();
    executa("DELETE FROM UNIDADES WHERE UNIDADE = 'T1'");
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM MVINTEGTEMP"), 1);
    // The item counted in MVINTEGTEMP just above goes away with the rollback.
    cn.rollback();
    EXPECT_EQ(itens().size(), 2u); // a rolled-back change leaves no item
}

TEST_F(Captura, NothingIsRecordedWhileTheSwitchIsNotZero) {
    capturando("UNIDADES");
    // Each non-zero value of INTEGGERAL, positive or negative, is tried with an insert, update and
    // delete of one row; none may reach either table, before or after commit.
    for (int valor : {1, 2, -1}) {
        SCOPED_TRACE(valor);
        executa("UPDATE PARATLM SET INTEGGERAL = " + std::to_string(valor));
        cn.startTransaction();
        executa("INSERT INTO UNIDADES (UNIDADE, DESCRICAO) VALUES ('T1', 'Um')");
        executa("UPDATE UNIDADES SET DESCRICAO = 'Dois' WHERE UNIDADE = 'T1'");
        executa("DELETE FROM UNIDADES WHERE UNIDADE = 'T1'");
        EXPECT_EQ(inteiro("SELECT COUNT(*) FROM MVINTEGTEMP"), 0);
        cn.commit();
        EXPECT_THAT(itens(), IsEmpty());
    }
    // Back at zero, one insert is recorded again, so the triggers stayed installed while capture
    // was off.
    executa("UPDATE PARATLM SET INTEGGERAL = 0");
    executa("INSERT INTO UNIDADES (UNIDADE, DESCRICAO) VALUES ('T1', 'Um')");
    EXPECT_THAT(itens(), ElementsAre(item("I", "UNIDADES", {"T1"})));
}

TEST_F(Captura, RewritingTheCoreAndProcedureKeepsInstalledTriggersWorking) {
    capturando("UNIDADES");
    executa("UPDATE PARATLM SET INTEGGERAL = 1");
    garanteNucleo(); // the next OK: switches capture back on, rewrites the procedure
    // The trigger created before the rewrite still reaches the rewritten procedure and records the
    // insert.
    executa("INSERT INTO UNIDADES (UNIDADE, DESCRICAO) VALUES ('T1', 'Um')");
    EXPECT_THAT(itens(), ElementsAre(item("I", "UNIDADES", {"T1"})));
}

// An update of a table whose rows carry a marker: "%" marks rows the integration wrote,
// which are not reported back; a change of the key field named by the rule also reports
// the old key as removed.
struct CasoMarcador {
    const char* antes; // marker before and after, as SQL
    const char* depois;
    // True when the update also changes the rule's key field (CODIGOAGENTE or CODCLIENTE below).
    bool mudaChave;
    // Whether the update should leave any item; false in every case with "%" as the marker before
    // or after.
    bool reporta;
};

// NULL markers act like any other value that is not "%": every case without "%" on either side is
// reported, whether or not the key changes.
const CasoMarcador casosMarcador[] = {
    {"'A'", "'A'", false, true},   {"'A'", "'B'", true, true},   {"'%'", "'A'", false, false},
    {"'A'", "'%'", true, false},   {"'%'", "'%'", false, false}, {"NULL", "NULL", false, true},
    {"NULL", "NULL", true, true},  {"NULL", "'A'", true, true},  {"'A'", "NULL", false, true},
    {"NULL", "'%'", false, false},
};

// Builds the items an update should leave: none when it is not reported. With a key change it
// gives E under the old key, then A under the new; 'A' -> 'B' gives {E antiga, A nova}. Otherwise
// it gives one A.
std::vector<Item> esperados(const CasoMarcador& c, const std::string& tabela,
                            const std::vector<std::string>& antiga, const std::vector<std::string>& nova) {
    if (!c.reporta)
        return {};
    if (c.mudaChave)
        return {item("E", tabela, antiga), item("A", tabela, nova)};
    return {item("A", tabela, nova)};
}

// Label for SCOPED_TRACE, e.g. "'A' -> 'B', key changed".
std::string descricao(const CasoMarcador& c) {
    return std::string(c.antes) + " -> " + c.depois + (c.mudaChave ? ", key changed" : "");
}

TEST_F(Captura, MvGeralUpdatesFollowTurnoAndAgent) {
    capturando("MVGERAL");
    const std::string chave = "CODEMPRESA = '01' AND DOCUMENTO = 'DOC0000001' AND SEQUENCIA = 1";
    // MVGERAL's seven key slots in key order; only CODIGOAGENTE, the second, differs between the
    // old and new key.
    const std::vector<std::string> antiga = {"01", "AG000001", "DOC0000001", "E", "ZZ000001", "U", "1"};
    const std::vector<std::string> nova = {"01", "AG000002", "DOC0000001", "E", "ZZ000001", "U", "1"};
    for (const auto& c : casosMarcador) {
        SCOPED_TRACE(descricao(c));
        executa("INSERT INTO MVGERAL (CODEMPRESA, CODIGOAGENTE, DOCUMENTO, TIPOMOV, CODPROD, CODGRADE, "
                "SEQUENCIA, "
                "QUANTIDADE, TURNO) VALUES ('01', 'AG000001', 'DOC0000001', 'E', 'ZZ000001', 'U', 1, 1, " +
                std::string(c.antes) + ")");
        // The insert is recorded in every case, even when the row is born with "%".
        EXPECT_THAT(itens(), ElementsAre(item("I", "MVGERAL", antiga)));
        // Emptying the log after each statement lets each check see only that statement's items.
        limpaLog();
        executa("UPDATE MVGERAL SET QUANTIDADE = 2, TURNO = " + std::string(c.depois) +
                (c.mudaChave ? ", CODIGOAGENTE = 'AG000002'" : "") + " WHERE " + chave);
        // Without a key change the old key stands for both, so esperados gives one A under the
        // unchanged key.
        EXPECT_EQ(itens(), esperados(c, "MVGERAL", antiga, c.mudaChave ? nova : antiga));
        limpaLog();
        executa("DELETE FROM MVGERAL WHERE " + chave);
        // The delete is always recorded, under the key the row holds after the update, whatever
        // its marker.
        EXPECT_THAT(itens(), ElementsAre(item("E", "MVGERAL", c.mudaChave ? nova : antiga)));
        limpaLog();
    }
}

TEST_F(Captura, OrderUpdatesFollowFlagIntegracaoAndCustomer) {
    const struct {
        const char* tabela;
        bool temItem;
    } pedidos[] = {{"PEDIDOC", false}, {"PEDIDOI", true}, {"PEDIDOCCOMPL", false}, {"PEDIDOICOMPL", true}};
    // The core is set up once; each table's triggers are created and checked inside the loop.
    garanteNucleo();
    for (const auto& p : pedidos) {
        ASSERT_EQ(cria(p.tabela), integracao::ResultadoTriggers::Criadas) << p.tabela;
        std::vector<std::string> antiga = {"01", "PED000000001", "CLI00001"};
        std::vector<std::string> nova = {"01", "PED000000001", "CLI00002"};
        // Item tables carry ITEM as a fourth key slot, with the same 3 in the old and new key.
        if (p.temItem) {
            antiga.push_back("3");
            nova.push_back("3");
        }
        const std::string campos =
            p.temItem ? "CODEMPRESA, NUMORD, CODCLIENTE, ITEM" : "CODEMPRESA, NUMORD, CODCLIENTE";
        const std::string valores =
            p.temItem ? "'01', 'PED000000001', 'CLI00001', 3" : "'01', 'PED000000001', 'CLI00001'";
        for (const auto& c : casosMarcador) {
            SCOPED_TRACE(std::string(p.tabela) + ": " + descricao(c));
            executa("INSERT INTO " + std::string(p.tabela) + " (" + campos + ", FLAGINTEGRACAO) VALUES (" +
                    valores + ", " + c.antes + ")");
            EXPECT_THAT(itens(), ElementsAre(item("I", p.tabela, antiga)));
            limpaLog();
            executa("UPDATE " + std::string(p.tabela) + " SET FLAGINTEGRACAO = " + c.depois +
                    (c.mudaChave ? ", CODCLIENTE = 'CLI00002'" : "") + " WHERE NUMORD = 'PED000000001'");
            EXPECT_EQ(itens(), esperados(c, p.tabela, antiga, c.mudaChave ? nova : antiga));
            limpaLog();
            executa("DELETE FROM " + std::string(p.tabela) + " WHERE NUMORD = 'PED000000001'");
            EXPECT_THAT(itens(), ElementsAre(item("E", p.tabela, c.mudaChave ? nova : antiga)));
            limpaLog();
        }
    }
}

TEST_F(Captura, OcItensUpdatesTravelAsRemovalAndInsertion) {
    capturando("OCITENS");
    executa("INSERT INTO OCITENS (CODEMPRESA, NUMOC, CODPROD, CODGRADE, QUANTIDADE) VALUES ('01', 10, "
            "'ZZ000001', "
            "'U', 1)");
    // Drops the insert's item so that only the updates' items are checked.
    limpaLog();
    const std::vector<std::string> dez = {"01", "10", "ZZ000001", "U"};
    const std::vector<std::string> onze = {"01", "11", "ZZ000001", "U"};

    // Even an update that leaves the key alone travels as a removal followed by an insertion under
    // the same key.
    executa("UPDATE OCITENS SET QUANTIDADE = 2 WHERE NUMOC = 10");
    EXPECT_THAT(itens(), ElementsAre(item("E", "OCITENS", dez), item("I", "OCITENS", dez)));
    limpaLog();

    // A key change removes the old key (NUMOC 10) and inserts the new one (NUMOC 11).
    executa("UPDATE OCITENS SET NUMOC = 11 WHERE NUMOC = 10");
    EXPECT_THAT(itens(), ElementsAre(item("E", "OCITENS", dez), item("I", "OCITENS", onze)));
}

TEST_F(Captura, ChangesOfTheChangeLogAreNeverRecorded) {
    capturando("UNIDADES");
    // Triggers on the change log itself are refused, so writing MVINTEGGERAL directly cannot feed
    // back into it.
    EXPECT_EQ(cria("MVINTEGGERAL"), integracao::ResultadoTriggers::NaoPermitida);
    executa("INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA) VALUES (1000, 'A', 'X')");
    executa("UPDATE MVINTEGGERAL SET ACAO = 'E' WHERE ORDEM = 1000");
    // Only the hand-written row is there, and the generator still at zero shows that no item was
    // numbered.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM MVINTEGGERAL"), 1);
    EXPECT_EQ(inteiro("SELECT GEN_ID(G_ORDEMINTEG, 0) FROM RDB$DATABASE"), 0);
}

} // namespace
