// The console ends on SIGTERM whatever window is up, the set-up window shown before the
// application's own loop runs included.

#include "base/CaminhoIni.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Waits for the child to end; nothing when it is still running after the time given.
std::optional<int> espera(pid_t pid, std::chrono::seconds limite) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (std::chrono::steady_clock::now() < fim) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

// The console at that path, started on the offscreen platform.
pid_t iniciaConsole(const std::filesystem::path& console) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(console.c_str(), console.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Sends SIGTERM and gives the console 15 s to end; its wait status, or nothing (it was killed).
std::optional<int> terminaComSigterm(pid_t pid) {
    ::kill(pid, SIGTERM);
    const auto status = espera(pid, std::chrono::seconds(15));
    if (!status) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return status;
}

TEST(ConsoleSignal, SigtermEndsTheConsoleWhileTheSetUpWindowIsShown) {
    // A folder of its own without caminho.ini: the console starts at its set-up window.
    testsupport::TempDir pasta;
    const auto console = pasta / "integweb-console";
    std::filesystem::copy_file(INTEGWEB_CONSOLE_PATH, console);

    const pid_t pid = iniciaConsole(console);
    ASSERT_GE(pid, 0);
    // Still running: it waits on the set-up window.
    EXPECT_FALSE(espera(pid, std::chrono::seconds(3))) << "the console ended on its own";
    const auto status = terminaComSigterm(pid);
    ASSERT_TRUE(status) << "SIGTERM did not end the console";
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_FALSE(std::filesystem::exists(pasta / "caminho.ini")) << "nothing is written on the way out";
}

// On a database it starts, shows its main window and the login in front of it, and waits there.
TEST(ConsoleSignal, SigtermEndsTheConsoleWhileTheLoginIsShown) {
    testsupport::TempDir pasta;
    const auto console = pasta / "integweb-console";
    std::filesystem::copy_file(INTEGWEB_CONSOLE_PATH, console);
    const auto banco = pasta / "demo.fdb";
    std::filesystem::copy_file(testsupport::demoTemplate(), banco);
    base::gravarCaminhoIni(pasta / "caminho.ini", {banco.string(), "SYSDBA", "masterkey"});

    const pid_t pid = iniciaConsole(console);
    ASSERT_GE(pid, 0);
    EXPECT_FALSE(espera(pid, std::chrono::seconds(5))) << "the console ended on its own";
    const auto status = terminaComSigterm(pid);
    ASSERT_TRUE(status) << "SIGTERM did not end the console";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

} // namespace
