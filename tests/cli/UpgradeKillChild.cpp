// A test's stand-in for "integweb upgrade" that dies as under kill -9 just before the given
// statement of the run's main connection (counted from 1) is sent; 0 never dies.
//   upgrade_kill_child DATABASE USER PASSWORD STATEMENT
#include "cli/UpgradeCommand.h"

#include <csignal>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "uso: upgrade_kill_child BANCO USUARIO SENHA INSTRUCAO\n";
        return 2;
    }
    try {
        db::Connection c({argv[1], argv[2], argv[3]});
        c.open();
        const long killAt = std::stol(argv[4]);
        long sent = 0;
        c.addObserver([&](const db::StatementEvent&) {
            if (++sent == killAt)
                ::raise(SIGKILL);
        });
        return cli::runUpgrade(c, std::cout, std::cerr, false);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
}
