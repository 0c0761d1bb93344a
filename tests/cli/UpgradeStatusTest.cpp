#include "cli/CaptureCommand.h"
#include "cli/StatusCommand.h"
#include "cli/UpgradeCommand.h"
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
    EXPECT_TRUE(contains(out.str(), "Atualização interrompida: 0 instrução(ões) de alteração enviada(s)"))
        << out.str();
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

    c->execute("ALTER TRIGGER PEDIDOC_ALT INACTIVE");
    c->execute("ALTER TABLE CLIENTE DROP CONSTRAINT PK_CLIENTE");
    c->execute("UPDATE CLIENTE SET CPFCNPJ = CODCLIENTE WHERE CPFCNPJ IS NULL");
    c->execute("ALTER TABLE CLIENTE ALTER CPFCNPJ SET NOT NULL");
    c->execute("ALTER TABLE CLIENTE ADD CONSTRAINT PK_CLIENTE PRIMARY KEY (CODCLIENTE, CPFCNPJ)");

    std::ostringstream broken;
    EXPECT_EQ(cli::runStatus(*c, broken), 1);
    EXPECT_TRUE(contains(broken.str(), "PEDIDOC_ALT inativa")) << broken.str();
    EXPECT_TRUE(contains(broken.str(), "CLIENTE_INC desatualizada")) << broken.str();
    EXPECT_TRUE(contains(broken.str(), "Entregas pendentes por máquina:")) << broken.str();
}

} // namespace
