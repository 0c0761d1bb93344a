// Stands for a console that ends while its reports are still on their way: sends reports to
// the address given and returns from main after the given milliseconds.
// Usage: analytics_exit_child LIBRARY_DIR URL MILLISECONDS
#include "analytics/TThreadDataAnalyticsRest.h"
#include "base/Paths.h"

#include <chrono>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    base::overrideExecutableDir(argv[1]);
    using analytics::TThreadDataAnalyticsRest;
    TThreadDataAnalyticsRest::DefineServico(argv[2], "t");
    TThreadDataAnalyticsRest::DefineFonteSessao([] {
        return analytics::DadosSessao{"ESTACAO", "12345678000190", "Matriz", "v"};
    });
    for (int i = 0; i < 20; ++i)
        TThreadDataAnalyticsRest::EnviaRotina("Janela " + std::to_string(i));
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argv[3])));
    return 0;
}
