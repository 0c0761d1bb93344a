// "integweb upgrade" killed at the moments that matter, then run again: the database ends as
// an uninterrupted run leaves it, the ERP's triggers on, the one-time fill done, the capture
// switch back, no promise left open.
#include "cli/StatusCommand.h"
#include "cli/UpgradeCommand.h"
#include "schema/RetratoEsquema.h"
#include "support/ProcessoFilho.h"
#include "support/TestDatabase.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sstream>

using testsupport::TestDatabase;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Reference {
    std::vector<std::string> statements; // in the order the run sends them
    std::vector<std::string> schema;
};

const Reference& reference() {
    static const Reference ref = [] {
        TestDatabase tdb;
        auto c = tdb.connect();
        Reference r;
        c->addObserver([&](const db::StatementEvent& e) { r.statements.push_back(e.sql); });
        std::ostringstream out, err;
        if (cli::runUpgrade(*c, out, err, false) != 0)
            throw std::runtime_error(err.str());
        r.schema = schematest::retratoEsquema(*c);
        return r;
    }();
    return ref;
}

// The number (from 1) of the first statement containing `text` at or after statement `from`.
long statementWith(const std::string& text, long from = 1) {
    const auto& all = reference().statements;
    for (auto i = static_cast<std::size_t>(from - 1); i < all.size(); ++i)
        if (contains(all[i], text))
            return static_cast<long>(i + 1);
    throw std::runtime_error("instrução não encontrada: " + text);
}

// Kills a run before statement `killAt`; returns the database, closed, as the kill left it.
void killedRun(const TestDatabase& tdb, long killAt) {
    testsupport::ProcessoFilho child(
        {UPGRADE_KILL_CHILD, tdb.path().string(), "SYSDBA", "masterkey", std::to_string(killAt)});
    const auto end = child.aguarda();
    ASSERT_EQ(end.sinal, SIGKILL) << "exit " << end.codigo << '\n' << end.erros;
}

void expectFinished(db::Connection& c) {
    std::ostringstream out, err;
    ASSERT_EQ(cli::runUpgrade(c, out, err, false), 0) << err.str();
    EXPECT_EQ(schematest::retratoEsquema(c), reference().schema);
    EXPECT_EQ(db::asInt(c.scalar("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL")), 0);
    EXPECT_EQ(
        db::asInt(c.scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'TRANSFESTOQUE' "
                           "AND RDB$TRIGGER_INACTIVE = 1")),
        0);
    EXPECT_EQ(db::asInt(c.scalar("SELECT INTEGGERAL FROM PARATLM")), 0);
    EXPECT_EQ(db::asInt(c.scalar("SELECT COUNT(*) FROM INTEGPENDENCIA")), 0);
    // The ERP's own default trigger stamps a new transfer again.
    c.execute("INSERT INTO TRANSFESTOQUE (DATATRANSFERENCIA, DOCUMENTO, EMPRESAORIGEM, EMPRESADESTINO, "
              "CODPROD, CODGRADE) VALUES ('2026-01-02', 'KILLTEST', '01', '02', 'P1', 'G1')");
    EXPECT_EQ(db::asString(c.scalar("SELECT STATUS FROM TRANSFESTOQUE WHERE DOCUMENTO = 'KILLTEST'")), "P");
}

// A database whose ERP has an update trigger on TRANSFESTOQUE: the one-time fill switches that
// one off around its statement (the insert trigger stays on).
void comTriggerDeAlteracao(const TestDatabase& tdb) {
    tdb.connect()->execute("CREATE TRIGGER TRANSFESTOQUE_BU_ERP FOR TRANSFESTOQUE ACTIVE BEFORE UPDATE "
                           "POSITION 0 AS BEGIN NEW.QUANTIDADE = NEW.QUANTIDADE; END");
}

TEST(UpgradeKill, AfterAnErpTriggerWasSwitchedOffStatusSaysSoAndTheNextRunSwitchesItOn) {
    // Where an uninterrupted run on such a database switches it on again, after the fill.
    long killAt = 0;
    {
        TestDatabase ref;
        comTriggerDeAlteracao(ref);
        auto c = ref.connect();
        std::vector<std::string> statements;
        c->addObserver([&](const db::StatementEvent& e) { statements.push_back(e.sql); });
        std::ostringstream out, err;
        ASSERT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
        bool filled = false;
        for (std::size_t i = 0; i < statements.size() && !killAt; ++i) {
            filled = filled || contains(statements[i], "Update TransfEstoque Set DataSinc");
            if (filled && contains(statements[i], "Alter Trigger TRANSFESTOQUE_BU_ERP Active"))
                killAt = static_cast<long>(i + 1);
        }
        ASSERT_GT(killAt, 0);
    }
    // The fill is done and committed, the trigger is still off: nothing left for the next run
    // to fill, so only the record of the switch-off can bring it back.
    TestDatabase tdb;
    comTriggerDeAlteracao(tdb);
    killedRun(tdb, killAt);
    auto c = tdb.connect();
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL")), 0);
    EXPECT_EQ(db::asInt(c->scalar("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                                  "WHERE RDB$TRIGGER_NAME = 'TRANSFESTOQUE_BU_ERP'")),
              1);
    EXPECT_EQ(db::asInt(c->scalar("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                                  "WHERE RDB$TRIGGER_NAME = 'TRANSFESTOQUE_BI0'")),
              0);
    std::ostringstream status;
    EXPECT_EQ(cli::runStatus(*c, status), 1);
    EXPECT_TRUE(contains(status.str(), "TRANSFESTOQUE_BU_ERP               INATIVA  tabela TRANSFESTOQUE"))
        << status.str();
    std::ostringstream out, err;
    ASSERT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
    EXPECT_EQ(db::asInt(c->scalar("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                                  "WHERE RDB$TRIGGER_NAME = 'TRANSFESTOQUE_BU_ERP'")),
              0);
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM INTEGPENDENCIA")), 0);
}

TEST(UpgradeKill, EveryKillPointEndsAsAnUninterruptedRun) {
    const long total = static_cast<long>(reference().statements.size());
    const long switchAdded = statementWith("ALTER TABLE PARATLM ADD INTEGGERAL");
    const struct {
        const char* moment;
        long killAt;
    } points[] = {
        {"just after TRANSFESTOQUE.DATASINC was added",
         statementWith("ALTER TABLE TRANSFESTOQUE ADD DATASINC") + 1},
        {"just after the capture switch was added", switchAdded + 1},
        {"inside a default fill", statementWith(" IS NULL", switchAdded)},
        {"before the one-time fill", statementWith("Update TransfEstoque Set DataSinc")},
        {"inside the generator seeding", statementWith("G_NUMORD")},
        {"early", total / 10},
        {"half-way", total / 2},
        {"late", total * 9 / 10},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.moment);
        TestDatabase tdb;
        killedRun(tdb, point.killAt);
        auto c = tdb.connect();
        expectFinished(*c);
    }
}

} // namespace
