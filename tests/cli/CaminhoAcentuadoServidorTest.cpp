// A database in a folder with accents, opened through the loopback server by the integweb
// binary, the password from the environment.
#include "support/ProcessoFilho.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace {

TEST(CaminhoAcentuadoServidor, OpensAndUpgradesADatabaseInAFolderWithAccents) {
    const auto server = testsupport::testServer();
    if (!server.available())
        GTEST_SKIP() << "no test server (INTEGWEB_TEST_SERVER not set)";
    const auto pasta = server.dataDir / "Filial São João";
    // Removing the folder first clears anything left by an earlier run, since copy_file with
    // default options throws if the target exists.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    std::filesystem::copy_file(testsupport::demoTemplate(), pasta / "Lojão.fdb");
    // If no firebird user exists, the folder and file keep the test user's ownership.
    if (const auto* fb = ::getpwnam("firebird")) { // the server opens its files as its own user
        ASSERT_EQ(::chown(pasta.c_str(), fb->pw_uid, fb->pw_gid), 0);
        ASSERT_EQ(::chown((pasta / "Lojão.fdb").c_str(), fb->pw_uid, fb->pw_gid), 0);
    }
    const auto banco = server.location(pasta / "Lojão.fdb");

    ::setenv("INTEGWEB_PASSWORD", server.password.c_str(), 1);
    const auto executa = [&](std::vector<std::string> argumentos) {
        argumentos.insert(argumentos.begin(), INTEGWEB_CLI);
        testsupport::ProcessoFilho filho(argumentos);
        return filho.aguarda();
    };
    const auto info = executa({"--database", banco, "--user", "SYSDBA", "info"});
    const auto upgrade = executa({"--database", banco, "--user", "SYSDBA", "upgrade"});
    ::unsetenv("INTEGWEB_PASSWORD");
    EXPECT_EQ(info.codigo, 0) << info.saida << info.erros;
    EXPECT_EQ(upgrade.codigo, 0) << upgrade.saida << upgrade.erros;
    // The database location, with its accented folder and file name, must appear in the info
    // output exactly as it was passed.
    EXPECT_NE(info.saida.find("Banco de dados:               " + banco), std::string::npos) << info.saida;
    std::filesystem::remove_all(pasta);
}

} // namespace
