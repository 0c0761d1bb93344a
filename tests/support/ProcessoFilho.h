#pragma once

#include "support/TempDir.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// How a child process ended and what it wrote.
struct FimProcesso {
    int codigo = -1; // exit status, -1 when a signal ended it
    int sinal = 0;   // the signal that ended it, 0 when it exited
    std::string saida;
    std::string erros;
};

// A program run as a child process, its standard output and error kept in files. Started by
// the constructor; aguarda() waits for its end. A child still running when the object goes
// is killed.
class ProcessoFilho {
public:
    explicit ProcessoFilho(const std::vector<std::string>& argumentos);
    ~ProcessoFilho();
    ProcessoFilho(const ProcessoFilho&) = delete;
    ProcessoFilho& operator=(const ProcessoFilho&) = delete;

    FimProcesso aguarda();

private:
    TempDir pasta_{"integweb-filho"};
    pid_t pid_ = -1;
};

} // namespace testsupport
