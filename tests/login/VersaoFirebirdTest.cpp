/*
 * Drives the Firebird compatibility check through a table of server engine version, on-disk
 * structure version and local client version, and compares the list of warnings it returns. Each
 * expected warning carries an icon, one of four fixed messages and a flag, and no case in the
 * table expects more than one warning. A second test reads the real client library version,
 * requires it to start with "3." and to pass the check against a 3.0 engine.
 */
#include "login/VersaoFirebird.h"

#include <gtest/gtest.h>

namespace login {
namespace {

constexpr const char* ComputadorServidor =
    "O Firebird instalado neste computador, é incompatível com o Firebird instalado no servidor!\r"
    "Solicitamos que entre em contato com o suporte para adequação do sistema.";
constexpr const char* ComputadorBanco =
    "O Firebird instalado neste computador, é incompatível com a versão do banco de dados!\r"
    "Solicitamos que entre em contato com o suporte para adequação do sistema.";
constexpr const char* ServidorBanco =
    "O Firebird instalado no servidor, é incompatível com a versão do banco de dados!\r"
    "Solicitamos que entre em contato com o suporte para adequação do sistema.";
constexpr const char* NaoSuportada =
    "A versão instalada do Firebird é incompatível com o sistema.\rEntre em contato com o Suporte Técnico.";

TEST(VerificaVersoesFirebird, ChecksEngineOdsAndClientInTheirOrder) {
    using app::Icon;
    struct Caso {
        const char* servidor;
        const char* ods;
        const char* local;
        std::vector<AvisoVersao> avisos;
    };
    // Worked cases: server 2.5.9 with client 3.0 differ in their first three characters ("2.5"
    // against "3.0"), so check 1 fires. An empty client string has nothing to match and fails the
    // same way. "3.01" shares the prefix "3.0" with its client, yet it is refused as an engine
    // above 3.0.
    const Caso casos[] = {
        // what runs here: Firebird 3.0 with its client
        {"3.0.11", "12.0", "3.0", {}},
        {"3.0.7", "12.0", "3.0.7.33374", {}},
        // check 1: the first three characters must match
        {"2.5.9", "11.2", "2.5.8.27089", {}},
        {"2.5.9", "11.2", "3.0", {{Icon::Warning, ComputadorServidor, true}}},
        {"3.0.11", "12.0", "2.5.9.27139", {{Icon::Warning, ComputadorServidor, true}}},
        {"3.0.11", "12.0", "", {{Icon::Warning, ComputadorServidor, true}}},
        // check 2: a 2.5 database on 2.1 ends the program
        {"2.1.7", "11.2", "2.1.7.18553", {{Icon::Warning, ComputadorBanco, true}}},
        // check 3: a 2.1 database on 2.5 is only a warning
        {"2.5.9", "11.1", "2.5.9.27139", {{Icon::Warning, ComputadorBanco, false}}},
        {"2.1.7", "11.1", "2.1.7.18553", {}},
        // check 4: engines above 3.0 are refused (the client matching them or not)
        {"3.1.0", "12.0", "3.1", {{Icon::Error, NaoSuportada, true}}},
        {"4.0.4", "13.0", "4.0", {{Icon::Error, NaoSuportada, true}}},
        {"5.0.1", "13.1", "5.0.1.1469", {{Icon::Error, NaoSuportada, true}}},
        {"3.01", "12.0", "3.0", {{Icon::Error, NaoSuportada, true}}},
        // an engine the server does not name
        {"", "12.0", "", {{Icon::Error, NaoSuportada, true}}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(VerificaVersoesFirebird(caso.servidor, caso.ods, caso.local), caso.avisos)
            << caso.servidor << " / " << caso.ods << " / " << caso.local;
}

TEST(VerificaVersoesFirebird, TheLocalVersionIsTheClientLibrarysAndPassesCheckOneHere) {
    const std::string local = VersaoFirebirdLocal();
    EXPECT_EQ(local.substr(0, 2), "3.");
    EXPECT_TRUE(VerificaVersoesFirebird("3.0.11", "12.0", local).empty()) << local;
}

} // namespace
} // namespace login
