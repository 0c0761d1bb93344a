/*
 * Runs cli::runCleanCustomers on a test database twice, first as a simulation (second argument
 * true) and then for real, and checks that the real run writes exactly what the simulation
 * reported. Reports are read back with limpezatest::valorDaLinha, which takes the text after a
 * label, and customers are snapshot with leClientes. The second test captures CLIENTE first and
 * counts the MvIntegGeral rows that the writes add.
 */
#include "cli/CleanCustomersCommand.h"

#include "cli/CaptureCommand.h"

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
    // The snapshot taken after the simulation must equal the one taken before it, which shows that
    // nothing was written.
    EXPECT_EQ(limpezatest::leClientes(*c), antes);
    const std::string s = simulado.str();
    // rfind with position 0 is a starts-with check: the report must open with the simulation
    // notice and then the number of customers read.
    EXPECT_EQ(
        s.rfind("Simulação: nada foi gravado.\nClientes lidos: " + std::to_string(antes.size()) + "\n", 0),
        0u)
        << s;
    // Customer 00000001 shows what cleaning does: accents become plain letters, and the apostrophe
    // and the semicolon disappear.
    EXPECT_NE(s.find("Exemplos:\n  00000001 Nome: \"José D'Ávila; Filho\" -> \"Jose DAvila Filho\"\n"),
              std::string::npos)
        << s;

    std::ostringstream gravado, barra;
    EXPECT_EQ(cli::runCleanCustomers(*c, false, gravado, barra, true), 0);
    const std::string g = gravado.str();
    EXPECT_EQ(limpezatest::valorDaLinha(g, "Clientes lidos: "), std::to_string(antes.size()));
    // The labels differ between the two reports, but every count of the real run must equal the
    // count the simulation announced.
    EXPECT_EQ(limpezatest::valorDaLinha(g, "Clientes alterados: "),
              limpezatest::valorDaLinha(s, "Clientes que seriam alterados: "));
    EXPECT_EQ(limpezatest::valorDaLinha(g, "Valores alterados: "),
              limpezatest::valorDaLinha(s, "Valores que seriam alterados: "));
    EXPECT_EQ(limpezatest::leClientes(*c).at("00000001")[0], "Jose DAvila Filho");
    const std::string fim = std::to_string(antes.size()) + "/" + std::to_string(antes.size());
    // With the last argument true, the second stream gets a progress bar that must reach
    // read/read, e.g. "] 4/4" for four customers.
    EXPECT_NE(barra.str().find("] " + fim), std::string::npos) << barra.str();
}

// With CLIENTE captured, every customer written becomes a change item for every branch: only the
// customers that change may be written, and once cleaned, none again.
TEST(CleanCustomersCommand, WithCustomersCapturedOnlyTheChangedOnesReachTheChangeLog) {
    testsupport::TestDatabase tdb;
    auto c = tdb.connect();
    std::ostringstream out, err;
    ASSERT_EQ(cli::runCaptureAdd(*c, {"CLIENTE"}, out, err), 0) << err.str();
    const auto itens = [&] {
        return db::asInt(c->scalar("Select Count(*) From MvIntegGeral Where Tabela = 'CLIENTE'"));
    };
    const auto antes = itens();
    const auto roda = [&](bool simular) {
        std::ostringstream saida, barra;
        EXPECT_EQ(cli::runCleanCustomers(*c, simular, saida, barra, false), 0);
        return saida.str();
    };

    const std::string simulado = roda(true);
    const std::string alterados = limpezatest::valorDaLinha(simulado, "Clientes que seriam alterados: ");
    ASSERT_NE(alterados, "") << simulado;
    // At least one customer must need no cleaning, so the row count below can tell writing only
    // the changed customers apart from writing all of them.
    ASSERT_LT(std::stoll(alterados), std::stoll(limpezatest::valorDaLinha(simulado, "Clientes lidos: ")))
        << "the demo needs a customer with nothing to clean";
    const std::string feito = roda(false);
    EXPECT_EQ(limpezatest::valorDaLinha(feito, "Clientes alterados: "), alterados) << feito;
    EXPECT_EQ(itens() - antes, std::stoll(alterados));

    // Once everything is cleaned, a second real run and a simulation both find nothing to change,
    // and the change log gains no rows.
    EXPECT_EQ(limpezatest::valorDaLinha(roda(false), "Clientes alterados: "), "0");
    EXPECT_EQ(limpezatest::valorDaLinha(roda(true), "Clientes que seriam alterados: "), "0");
    EXPECT_EQ(itens() - antes, std::stoll(alterados));
}

} // namespace
