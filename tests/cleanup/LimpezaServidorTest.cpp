// The customer cleanup through the loopback server while ERP sessions work on the same customers:
// a row a session holds stops the run within the wait, leaving every row cleaned or untouched; ERP
// users committing changes to customers during a run lose none of them.
#include "cleanup/ErroLimpeza.h"
#include "cleanup/ExecutaLimpeza.h"
#include "cleanup/RetiraCaracteres.h"
#include "db/Error.h"
#include "support/BancoNoServidor.h"
#include "support/ClientesDoBanco.h"
#include "support/ProcessoFilho.h"
#include "support/RowsAsText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

namespace {

using cleanup::ColunasLimpas;
using limpezatest::Clientes;
using limpezatest::leClientes;
using limpezatest::limpo;

TEST(LimpezaServidor, ACustomerAnErpSessionHoldsStopsTheRunWithinTheWaitAndARunAfterwardsFinishes) {
    testsupport::BancoNoServidor banco(testsupport::demoTemplate(), "limpeza-bloqueio");
    if (!banco.disponivel())
        GTEST_SKIP() << "no test server (INTEGWEB_TEST_SERVER not set)";
    auto c = banco.conecta();
    const Clientes antes = leClientes(*c);
    const auto ordem = limpezatest::ordemNatural(*c);
    const auto parada = std::find(ordem.begin(), ordem.end(), "00000006");
    ASSERT_NE(parada, ordem.end());
    ASSERT_NE(parada, ordem.begin());

    // An ERP user has customer 6 open, saved but not committed, for longer than the run waits.
    auto erp = banco.conecta();
    erp->startTransaction();
    erp->execute("Update Cliente Set Celular = '(11) 99999-0000' Where CodCliente = '00000006'");

    testsupport::ProcessoFilho limpeza(banco.comando(INTEGWEB_CLI, {"clean-customers"}));
    const auto fim = limpeza.aguarda();
    // It ended while the row was still held: the wait is bounded.
    ASSERT_TRUE(erp->inTransaction());
    EXPECT_NE(fim.codigo, 0);
    EXPECT_NE(
        fim.erros.find("Erro ao gravar cliente. Motivo : A tabela CLIENTE está em uso por outra conexão"),
        std::string::npos)
        << fim.erros;

    // Every customer is cleaned or untouched: those the run met before the held one are clean,
    // the held one and those after it are as they were.
    const Clientes depois = leClientes(*c);
    for (auto it = ordem.begin(); it != ordem.end(); ++it)
        for (std::size_t i = 0; i < ColunasLimpas.size(); ++i) {
            const std::string& original = antes.at(*it)[i];
            EXPECT_EQ(depois.at(*it)[i], it < parada ? limpo(i, original) : original)
                << *it << ' ' << ColunasLimpas[i];
        }

    // Once the user saves, running again finishes the work and keeps the user's change.
    erp->commit();
    const auto denovo =
        testsupport::ProcessoFilho(banco.comando(INTEGWEB_CLI, {"clean-customers"})).aguarda();
    EXPECT_EQ(denovo.codigo, 0) << denovo.erros;
    for (const auto& [codigo, valores] : leClientes(*c))
        for (std::size_t i = 0; i < valores.size(); ++i)
            EXPECT_EQ(valores[i], limpo(i, antes.at(codigo)[i])) << codigo << ' ' << ColunasLimpas[i];
    EXPECT_EQ(testsupport::rowsAsText(*c, "Select Celular From Cliente Where CodCliente = '00000006'"),
              std::vector<std::string>{"(11) 99999-0000"});
    const auto terceira =
        testsupport::ProcessoFilho(banco.comando(INTEGWEB_CLI, {"clean-customers"})).aguarda();
    EXPECT_EQ(limpezatest::valorDaLinha(terceira.saida, "Clientes alterados: "), "0")
        << terceira.saida << terceira.erros;
}

// Customers 90000000 on, with characters to clean in every column the cleanup reads.
void insereClientesSujos(db::Connection& c, int quantidade) {
    c.startTransaction();
    db::Query insere(c);
    insere.setSql(
        "Insert Into Cliente (CodCliente, Nome, Endereco, Bairro, Email) "
        "Values (:C, :N, 'Rua São Bento; 300 – Sala ½', '  Jardim São Paulo  ', 'a@x.com; b@y.com')");
    for (int i = 0; i < quantidade; ++i) {
        insere.param("C") = fmt::format("9{:07}", i);
        insere.param("N") = fmt::format("Açougue D'Ávila nº {}", i);
        insere.execute();
    }
    c.commit();
}

// The scan reads customers ahead of the writes (the server sends rows in batches): a customer an
// ERP user saves between the scan's read and the run's write is cleaned as saved, not written
// back as the scan read it.
TEST(LimpezaServidor, ACustomerSavedAfterTheScanReadItIsCleanedAsSaved) {
    testsupport::BancoNoServidor banco(testsupport::demoTemplate(), "limpeza-releitura");
    if (!banco.disponivel())
        GTEST_SKIP() << "no test server (INTEGWEB_TEST_SERVER not set)";
    auto c = banco.conecta();
    insereClientesSujos(*c, 300);
    const auto ordem = limpezatest::ordemNatural(*c);
    auto erp = banco.conecta();
    db::Query salva(*erp);
    salva.setSql("Update Cliente Set Nome = :N Where CodCliente = :C");
    std::map<std::string, std::string> salvos;

    auto limpeza = banco.conecta();
    cleanup::ExecutaLimpeza(*limpeza, [&](std::int64_t, std::int64_t feitos) {
        const auto proximo = static_cast<std::size_t>(feitos);
        if (feitos % 10 != 0 || proximo >= ordem.size())
            return;
        const std::string nome = fmt::format("Pão «Doce» nº {}", feitos);
        salva.param("N") = nome;
        salva.param("C") = ordem[proximo];
        salva.execute(); // committed on its own
        salvos[ordem[proximo]] = nome;
    });

    ASSERT_GT(salvos.size(), 20u);
    const auto depois = leClientes(*c);
    for (const auto& [codigo, nome] : salvos)
        EXPECT_EQ(depois.at(codigo)[0], cleanup::RetiraCaracteres(nome)) << codigo;
}

// ERP users keep saving customers (with characters to clean) while a run goes through them:
// every save they committed is there afterwards, as saved or cleaned, never replaced by the
// cleaned copy of what the run's scan had read before it.
TEST(LimpezaServidor, ErpUsersSavingCustomersDuringARunLoseNothing) {
    testsupport::BancoNoServidor banco(testsupport::demoTemplate(), "limpeza-escritores");
    if (!banco.disponivel())
        GTEST_SKIP() << "no test server (INTEGWEB_TEST_SERVER not set)";
    constexpr int Clientes = 1500;
    constexpr int Escritores = 2;
    auto c = banco.conecta();
    insereClientesSujos(*c, Clientes);

    // Each user saves the customers of its own share (every 10th one) over and over, each save
    // committed on its own, and notes the last name it committed for each.
    std::atomic<bool> parar{false};
    std::vector<std::map<std::string, std::string>> salvos(Escritores);
    std::vector<std::thread> usuarios;
    for (int u = 0; u < Escritores; ++u)
        usuarios.emplace_back([&, u] {
            auto erp = banco.conecta();
            db::Query salva(*erp);
            salva.setSql("Update Cliente Set Nome = :N Where CodCliente = :C");
            for (int volta = 0; !parar; ++volta)
                for (int i = u; i < Clientes && !parar; i += 10 * Escritores) {
                    const std::string codigo = fmt::format("9{:07}", i);
                    const std::string nome = fmt::format("Pão «{}» ç {}", u, volta);
                    try {
                        erp->startTransaction();
                        salva.param("N") = nome;
                        salva.param("C") = codigo;
                        salva.execute();
                        erp->commit();
                        salvos[static_cast<std::size_t>(u)][codigo] = nome;
                    } catch (const db::Error&) {
                        // The run had the row locked: this save is undone, as the ERP would retry.
                        if (erp->inTransaction())
                            erp->rollback();
                    }
                }
        });

    auto limpeza = banco.conecta();
    const auto resultado = cleanup::ExecutaLimpeza(*limpeza);
    parar = true;
    for (auto& u : usuarios)
        u.join();
    const auto depois = leClientes(*c);
    EXPECT_EQ(resultado.clientes, static_cast<std::int64_t>(depois.size()));

    // Every column is clean, but the names users saved after the run had cleaned them: those
    // hold the last name saved, as saved or cleaned.
    std::map<std::string, std::string> ultimos;
    for (const auto& salvosDoUsuario : salvos)
        ultimos.insert(salvosDoUsuario.begin(), salvosDoUsuario.end());
    EXPECT_GT(ultimos.size(), 0u);
    for (int i = 0; i < Clientes; ++i) {
        const std::string codigo = fmt::format("9{:07}", i);
        const auto& valores = depois.at(codigo);
        const auto salvo = ultimos.find(codigo);
        for (std::size_t col = 0; col < valores.size(); ++col) {
            if (col == 0 && salvo != ultimos.end())
                EXPECT_TRUE(valores[0] == salvo->second ||
                            valores[0] == cleanup::RetiraCaracteres(salvo->second))
                    << codigo << ": \"" << valores[0] << "\", last saved \"" << salvo->second << '"';
            else
                EXPECT_EQ(limpo(col, valores[col]), valores[col]) << codigo << ' ' << ColunasLimpas[col];
        }
    }
}

} // namespace
