#include "cli/CleanCustomersCommand.h"

#include "support/ClientesDoBanco.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(CleanCustomersCommand, DryRunWritesNothingThenTheRunWritesWhatItAnnounced) {
    testsupport::TestDatabase tdb;
    auto c = tdb.connect();
    const auto antes = limpezatest::leClientes(*c);

    std::ostringstream simulado, err;
    EXPECT_EQ(cli::runCleanCustomers(*c, true, simulado, err, false), 0);
    EXPECT_EQ(limpezatest::leClientes(*c), antes);
    const std::string s = simulado.str();
    EXPECT_EQ(s.rfind("Simulação: nada foi gravado.\nClientes lidos: " + std::to_string(antes.size()) + "\n", 0), 0u)
        << s;
    EXPECT_NE(s.find("Exemplos:\n  00000001 Nome: \"José D'Ávila; Filho\" -> \"Jose DAvila Filho\"\n"),
              std::string::npos)
        << s;
    const auto linhaDe = [](const std::string& texto, const std::string& rotulo) {
        const auto i = texto.find(rotulo);
        return i == std::string::npos ? std::string() : texto.substr(i + rotulo.size(), texto.find('\n', i) - i - rotulo.size());
    };

    std::ostringstream gravado, barra;
    EXPECT_EQ(cli::runCleanCustomers(*c, false, gravado, barra, true), 0);
    const std::string g = gravado.str();
    EXPECT_EQ(linhaDe(g, "Clientes gravados: "), std::to_string(antes.size()));
    EXPECT_EQ(linhaDe(g, "Clientes alterados: "), linhaDe(s, "Clientes que seriam alterados: "));
    EXPECT_EQ(linhaDe(g, "Valores alterados: "), linhaDe(s, "Valores que seriam alterados: "));
    EXPECT_EQ(limpezatest::leClientes(*c).at("00000001")[0], "Jose DAvila Filho");
    const std::string fim = std::to_string(antes.size()) + "/" + std::to_string(antes.size());
    EXPECT_NE(barra.str().find("] " + fim), std::string::npos) << barra.str();
}

} // namespace
