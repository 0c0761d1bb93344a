/*
 * Starts a program with its standard output and error written to files in pasta_. aguarda reaps it
 * and returns its exit code or signal together with both files' contents. The destructor kills and
 * reaps a child that was never waited for.
 */
#include "support/ProcessoFilho.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

ProcessoFilho::ProcessoFilho(const std::vector<std::string>& argumentos) {
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    const auto saida = (pasta_ / "saida").string();
    const auto erros = (pasta_ / "erros").string();
    // Descriptors 1 and 2 of the child are opened on the files, truncated.
    posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acoes, 2, erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const auto& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // posix_spawn does no PATH search, so argv[0] must be a path; the environment is inherited.
    const int rc = posix_spawn(&pid_, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (rc != 0)
        throw std::runtime_error("não foi possível iniciar " + argumentos.front());
}

ProcessoFilho::~ProcessoFilho() {
    // aguarda sets pid_ to -1, so a waited child is not killed again.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Retrying on EINTR makes sure the killed child is reaped and leaves no zombie.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

FimProcesso ProcessoFilho::aguarda() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("waitpid falhou");
    }
    pid_ = -1;
    FimProcesso fim;
    // Only one of codigo and sinal is set, according to how the child ended.
    if (WIFEXITED(status))
        fim.codigo = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        fim.sinal = WTERMSIG(status);
    fim.saida = readFile(pasta_ / "saida");
    fim.erros = readFile(pasta_ / "erros");
    return fim;
}

} // namespace testsupport
