// Upgrades of one database through the loopback server, at once: one runs, the other waits
// and then says who holds the database; a killed run leaves no lock behind.
#include "cli/StatusCommand.h"
#include "cli/UpgradeCommand.h"
#include "integration/BloqueioAtualizacao.h"
#include "support/ItensEntregues.h"
#include "support/ProcessoFilho.h"
#include "support/BancoNoServidor.h"
#include "support/TestDatabase.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using integracao::BloqueioAtualizacao;
using integracao::ErroAtualizacaoEmAndamento;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Fixture for tests that need a running server. Each test gets its own database made from the demo
// template and named after the test, and the test is skipped when no server is configured.
class UpgradeLock : public ::testing::Test {
protected:
    void SetUp() override {
        server = testsupport::testServer();
        if (!server.available()) {
            GTEST_SKIP() << "no test server (INTEGWEB_TEST_SERVER not set)";
        }
        banco.emplace(testsupport::demoTemplate(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    db::ConnectionParams params() const { return banco->params(); }
    std::unique_ptr<db::Connection> connect() const { return banco->conecta(); }
    // Arguments for launching the command line as a separate process on the same database, so two
    // upgrades can run in different processes.
    std::vector<std::string> upgradeCommand() const {
        return {INTEGWEB_CLI, "--database", banco->local(), "--user",
                "SYSDBA",     "--password", server.password,   "upgrade"};
    }

    testsupport::TestServer server;
    // Optional because the database is created only after the skip check.
    std::optional<testsupport::BancoNoServidor> banco;
};

TEST_F(UpgradeLock, ASecondRunWaitsThenNamesTheRunningOneAndGetsTheLockOnceItEnds) {
    auto first = connect();
    auto second = connect();
    // Kept in an optional so the other thread can release the lock with reset(). The 0ms wait is
    // enough because nothing else holds it yet.
    std::optional<BloqueioAtualizacao> held(std::in_place, *first, 0ms, "CAIXA-01");

    const auto start = std::chrono::steady_clock::now();
    try {
        // A 1.5 s wait that must run out. The refusal comes only after the whole wait, and its
        // message names the holder's machine.
        BloqueioAtualizacao refused(*second, 1500ms, "CAIXA-02");
        FAIL() << "two runs held the lock";
    } catch (const ErroAtualizacaoEmAndamento& e) {
        EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
        EXPECT_TRUE(contains(e.what(),
                             "Outra atualização da estrutura da integração está em andamento nesta base "
                             "de dados (máquina CAIXA-01, iniciada em "))
            << e.what();
    }

    // A run that waits gets the lock as soon as the holder ends.
    std::thread ends([&] {
        std::this_thread::sleep_for(500ms);
        // Destroying the lock object releases it while the main thread is already waiting.
        held.reset();
    });
    // 10 s is far longer than the 500 ms before release, so this wait must end by acquiring the
    // lock.
    EXPECT_NO_THROW(BloqueioAtualizacao waited(*second, 10s, "CAIXA-02"));
    ends.join();
}

TEST_F(UpgradeLock, TwoUpgradesAtOnceNeverCollide) {
    testsupport::ProcessoFilho one(upgradeCommand());
    testsupport::ProcessoFilho other(upgradeCommand());
    // Both processes start before either is awaited, so their runs overlap.
    const testsupport::FimProcesso ends[] = {one.aguarda(), other.aguarda()};
    int done = 0;
    for (const auto& end : ends) {
        // Neither may fail with a database violation. A non-zero exit must be the lock refusal.
        EXPECT_FALSE(contains(end.erros, "violation")) << end.erros;
        if (end.codigo == 0)
            ++done;
        else
            EXPECT_TRUE(contains(end.erros, "Outra atualização da estrutura da integração está em andamento"))
                << end.codigo << '\n'
                << end.erros;
    }
    // At least one run completes, and status then finds nothing missing.
    EXPECT_GE(done, 1);
    auto c = connect();
    std::ostringstream status;
    EXPECT_EQ(cli::runStatus(*c, status), 0) << status.str();
}

TEST_F(UpgradeLock, AKilledUpgradeLeavesNoLockBehind) {
    testsupport::ProcessoFilho run(
        {UPGRADE_KILL_CHILD, banco->local(), "SYSDBA", server.password, "200"});
    ASSERT_EQ(run.aguarda().sinal, SIGKILL);
    auto c = connect();
    // Acquiring within 5 s shows the killed process's lock did not survive it.
    EXPECT_NO_THROW(BloqueioAtualizacao next(*c, 5s, "CAIXA-03"));
}

// Through a server too the upgrade has what its purge deleted collected (nobody else would
// before the next reader), and only once the lock is released: the lock's open transaction would
// keep those versions alive.
TEST_F(UpgradeLock, ThroughTheServerTooThePurgedVersionsAreCollectedOnceTheLockIsReleased) {
    auto c = connect();
    std::ostringstream out, err;
    ASSERT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
    // Inserts 50 delivered items so the second upgrade's purge has rows to delete.
    testsupport::insereItensEntregues(*c, 50);
    int leituras = 0;
    bool livre = false;
    c->addObserver([&](const db::StatementEvent& e) {
        // Only the upgrade's count of INTEGMAQUINA rows triggers a probe.
        if (e.sql != "SELECT COUNT(*) FROM INTEGMAQUINA")
            return;
        ++leituras;
        auto outra = connect();
        try {
            // A no-wait attempt from another connection succeeds only if the upgrade has already
            // released its lock.
            BloqueioAtualizacao tentativa(*outra, 0s, "CAIXA-03");
            livre = true;
        } catch (const std::exception&) {
        }
    });
    std::ostringstream again, againErr;
    ASSERT_EQ(cli::runUpgrade(*c, again, againErr, false), 0) << againErr.str();
    EXPECT_TRUE(contains(again.str(), "Delete FROM INTEGMAQUINA WHERE ATUALIZOU = \"S\"")) << again.str();
    // The count happens exactly once in the run.
    EXPECT_EQ(leituras, 1);
    EXPECT_TRUE(livre);
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM MVINTEGGERAL WHERE ORDEM >= 1000000")), 0);
}

} // namespace
