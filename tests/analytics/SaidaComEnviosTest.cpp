#include "support/ServidorHttp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the child and gives its wait status.
int executa(const std::string& url, int milissegundos) {
    const std::string pasta = std::filesystem::path(QUORVANREST_PATH).parent_path().string();
    const std::string espera = std::to_string(milissegundos);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(ANALYTICS_EXIT_CHILD, ANALYTICS_EXIT_CHILD, pasta.c_str(), url.c_str(), espera.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// The program may end while reports are inside a TLS handshake (the local server speaks plain
// HTTP, so every handshake is in progress or failing): it must end cleanly all the same.
TEST(SaidaComEnviosTest, ProgramEndsCleanlyWhileReportsAreInFlight) {
    testsupport::ServidorHttp servidor;
    const std::string https = "https://127.0.0.1:" + std::to_string(servidor.porta());
    for (int rodada = 0; rodada < 3; ++rodada) {
        for (const int ms : {0, 1, 2, 3, 5, 8, 13}) {
            const int status = executa(https, ms);
            ASSERT_TRUE(WIFEXITED(status))
                << "ended by signal " << WTERMSIG(status) << " after " << ms << " ms";
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
    }
}

} // namespace
