#include "cli/CaptureCommand.h"
#include "cli/StatusCommand.h"
#include "cli/UpgradeCommand.h"
#include "integration/LimpaItensIntegrados.h"
#include "integration/MontaTriggersIntegracao.h"
#include "schema/RetratoEsquema.h"
#include "support/ItensEntregues.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sstream>

using testsupport::TestDatabase;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(UpgradeCommand, UpgradesOnceAndThenOnlyRepeatsTheEveryRunSteps) {
    TestDatabase tdb;
    auto c = tdb.connect();
    std::ostringstream out, err;
    EXPECT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
    EXPECT_TRUE(contains(out.str(), "Atualização concluída")) << out.str();
    EXPECT_TRUE(contains(out.str(), "CREATE TABLE PARAWEB")) << out.str();
    // Stamped because this run added TRANSFESTOQUE.DATASINC.
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL")), 0);

    std::ostringstream again, againErr;
    EXPECT_EQ(cli::runUpgrade(*c, again, againErr, false), 0) << againErr.str();
    EXPECT_FALSE(contains(again.str(), "CREATE TABLE")) << again.str();
    EXPECT_FALSE(contains(again.str(), "DataSinc = 'NOW'")) << again.str();
    EXPECT_LT(lines(again.str()), lines(out.str()));
}

TEST(UpgradeCommand, RefusesADatabaseWithoutThePresumedColumns) {
    TestDatabase tdb;
    auto c = tdb.connect();
    c->execute("DROP TABLE IGFMAQUINA");
    std::ostringstream out, err;
    EXPECT_EQ(cli::runUpgrade(*c, out, err, false), 1);
    EXPECT_TRUE(err.str().starts_with("Erro ao atualizar campos. Motivo: ")) << err.str();
    EXPECT_TRUE(contains(err.str(), "IGFMAQUINA")) << err.str();
    EXPECT_TRUE(
        contains(out.str(),
                 "Atualização interrompida: 1 passo(s) com falha; 0 instrução(ões) de alteração enviada(s)"))
        << out.str();
}

// The command line alone brings a fresh demo database to the complete schema: status finds
// nothing missing, and a second upgrade leaves every object as it was.
TEST(UpgradeCommand, AFreshDemoDatabaseReachesTheCompleteSchemaAndStaysThere) {
    TestDatabase tdb;
    auto c = tdb.connect();
    std::ostringstream out, err;
    ASSERT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    std::ostringstream status;
    EXPECT_EQ(cli::runStatus(*c, status), 0) << status.str();
    EXPECT_TRUE(contains(status.str(), "PATUALIZANUMORD                    ok")) << status.str();
    EXPECT_TRUE(contains(status.str(), "G_NUMORD                           ok")) << status.str();
    EXPECT_EQ(db::asInt(c->scalar("SELECT INTEGGERAL FROM PARATLM")), 0); // new, so on

    const auto before = schematest::retratoEsquema(*c);
    std::ostringstream again, againErr;
    EXPECT_EQ(cli::runUpgrade(*c, again, againErr, false), 0) << againErr.str();
    EXPECT_EQ(schematest::retratoEsquema(*c), before);
}

TEST(UpgradeCommand, LeavesTheCaptureSwitchAsFoundAndCaptureCommandsSetIt) {
    TestDatabase tdb;
    auto c = tdb.connect();
    std::ostringstream out, err;
    ASSERT_EQ(cli::runCaptureSwitch(*c, false, out, err), 0) << err.str(); // adds the column, suspended
    EXPECT_EQ(db::asInt(c->scalar("SELECT INTEGGERAL FROM PARATLM")), 1);
    // Every default fill suspends capture around its update: it goes back to 1, not to 0.
    ASSERT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
    EXPECT_EQ(db::asInt(c->scalar("SELECT INTEGGERAL FROM PARATLM")), 1);
    c->execute("UPDATE PARATLM SET INTEGGERAL = 7");
    ASSERT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
    EXPECT_EQ(db::asInt(c->scalar("SELECT INTEGGERAL FROM PARATLM")), 7);
    std::ostringstream status;
    EXPECT_EQ(cli::runStatus(*c, status), 0); // a choice, not a fault
    EXPECT_TRUE(contains(status.str(), "SUSPENSO")) << status.str();

    std::ostringstream resumed;
    EXPECT_EQ(cli::runCaptureSwitch(*c, true, resumed, err), 0);
    EXPECT_EQ(resumed.str(), "Registro de alterações retomado (PARATLM.INTEGGERAL = 0).\n");
    EXPECT_EQ(db::asInt(c->scalar("SELECT INTEGGERAL FROM PARATLM")), 0);

    c->execute("DELETE FROM PARATLM");
    std::ostringstream none, noneErr;
    EXPECT_EQ(cli::runCaptureSwitch(*c, true, none, noneErr), 1);
    EXPECT_EQ(noneErr.str(),
              "A tabela PARATLM não tem registro: o registro de alterações não pode ser retomado.\n");
}

// A failing fill counts as a failed step, leaves the ERP's triggers on, and is done by the
// next run once what stopped it is gone.
TEST(UpgradeCommand, AFailedFillFailsTheRunAndTheNextRunDoesIt) {
    TestDatabase tdb;
    auto c = tdb.connect();
    // A row the fill's update cannot rewrite: the check was added after the row.
    c->execute(
        "UPDATE TRANSFESTOQUE SET STATUS = 'X' WHERE DOCUMENTO = (SELECT MIN(DOCUMENTO) FROM TRANSFESTOQUE)");
    c->execute("ALTER TABLE TRANSFESTOQUE ADD CONSTRAINT CK_TESTE CHECK (STATUS <> 'X')");
    std::ostringstream out, err;
    EXPECT_EQ(cli::runUpgrade(*c, out, err, false), 1);
    EXPECT_TRUE(contains(err.str(), "Erro ao atualizar datasinc na tabela transfestoque. Motivo : "))
        << err.str();
    EXPECT_TRUE(contains(out.str(), "Atualização concluída com erros: 1 passo(s) com falha; ")) << out.str();
    EXPECT_GT(db::asInt(c->scalar("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL")), 0);
    EXPECT_EQ(
        db::asInt(c->scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'TRANSFESTOQUE' "
                            "AND RDB$TRIGGER_INACTIVE = 1")),
        0);

    c->execute("ALTER TABLE TRANSFESTOQUE DROP CONSTRAINT CK_TESTE");
    std::ostringstream again, againErr;
    EXPECT_EQ(cli::runUpgrade(*c, again, againErr, false), 0) << againErr.str();
    EXPECT_TRUE(contains(again.str(), "Update TransfEstoque Set DataSinc = 'NOW'")) << again.str();
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL")), 0);
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM INTEGPENDENCIA")), 0);
}

// A database with the schema in place and 300 change items delivered to two machines each.
void comItensEntregues(const TestDatabase& tdb) {
    auto c = tdb.connect();
    std::ostringstream out, err;
    ASSERT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
    testsupport::insereItensEntregues(*c, 300);
}

// The purge leaves the deleted versions in the tables; whoever scans them next pays for the
// clean-up (at a million items, most of a minute). The upgrade pays it itself, once it no
// longer holds the lock that keeps them alive.
TEST(UpgradeCommand, ClearsWhatThePurgeLeftBehindBeforeItReturns) {
    {
        TestDatabase tdb;
        comItensEntregues(tdb);
        auto c = tdb.connect();
        EXPECT_GE(integracao::LimpaItensIntegrados(*c), 600);
        c.reset();
        EXPECT_GE(testsupport::versoesMortasAoLer(tdb), 600); // the purge alone leaves them to the next reader
    }
    TestDatabase tdb;
    comItensEntregues(tdb);
    auto c = tdb.connect();
    std::ostringstream out, err;
    ASSERT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
    EXPECT_TRUE(contains(out.str(), "Delete FROM INTEGMAQUINA WHERE ATUALIZOU = \"S\"")) << out.str();
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM MVINTEGGERAL WHERE ORDEM >= 1000000")), 0);
    c.reset();
    EXPECT_LT(testsupport::versoesMortasAoLer(tdb), 20); // at most a few of the system tables its DDL rewrote
}

TEST(StatusCommand, ReportsMissingInactiveAndStaleCapture) {
    TestDatabase tdb;
    auto c = tdb.connect();
    std::ostringstream sink, sinkErr;
    ASSERT_EQ(cli::runUpgrade(*c, sink, sinkErr, false), 0);
    ASSERT_EQ(cli::runCaptureAdd(*c, {"CLIENTE", "PEDIDOC"}, sink, sinkErr), 0) << sinkErr.str();

    std::ostringstream healthy;
    cli::runStatus(*c, healthy);
    EXPECT_TRUE(contains(healthy.str(), "PGRAVA_MVINTEGGERAL")) << healthy.str();
    for (const char* table : {"CLIENTE", "PEDIDOC"}) {
        auto at = healthy.str().find(std::string("  ") + table + " ");
        ASSERT_NE(at, std::string::npos) << healthy.str();
        EXPECT_EQ(healthy.str().substr(at, healthy.str().find('\n', at) - at).find("PROBLEMA"),
                  std::string::npos)
            << healthy.str();
    }

    // Triggers an older console put on a table whose key does not fit the change log.
    c->execute("CREATE TABLE LARGA (ID VARCHAR100 NOT NULL, CONSTRAINT PK_LARGA PRIMARY KEY (ID))");
    schema::ChavePrimaria wideKey{"ID"};
    auto wide = integracao::MontaTriggersIntegracao("LARGA", wideKey);
    for (const auto* text : {&wide.inclusao, &wide.alteracao, &wide.exclusao})
        c->execute(*text);

    c->execute("ALTER TRIGGER PEDIDOC_ALT INACTIVE");
    c->execute("ALTER TABLE CLIENTE DROP CONSTRAINT PK_CLIENTE");
    c->execute("UPDATE CLIENTE SET CPFCNPJ = CODCLIENTE WHERE CPFCNPJ IS NULL");
    c->execute("ALTER TABLE CLIENTE ALTER CPFCNPJ SET NOT NULL");
    c->execute("ALTER TABLE CLIENTE ADD CONSTRAINT PK_CLIENTE PRIMARY KEY (CODCLIENTE, CPFCNPJ)");

    std::ostringstream broken;
    EXPECT_EQ(cli::runStatus(*c, broken), 1);
    EXPECT_TRUE(contains(broken.str(), "PEDIDOC_ALT inativa")) << broken.str();
    EXPECT_TRUE(contains(broken.str(), "CLIENTE_INC desatualizada")) << broken.str();
    EXPECT_TRUE(contains(broken.str(), "LARGA                              PROBLEMA  chave ID comporta 100 "
                                       "caracteres, CHAVE0 guarda 50;"))
        << broken.str();
    EXPECT_TRUE(contains(broken.str(), "Entregas pendentes por máquina:")) << broken.str();
}

} // namespace
