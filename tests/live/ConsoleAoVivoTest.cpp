// The console's operations through the server while simulated ERP users keep writing: nothing
// they commit is missing from the change log, none of their statements fails or waits long
// behind the console, and their triggers keep working. INTEGWEB_LIVE_RODADAS repeats the
// operations of the second phase (the benchmark's longer form).
#include "UsuariosErp.h"

#include "db/Query.h"
#include "support/ItensEntregues.h"
#include "support/ProcessoFilho.h"
#include "support/BancoNoServidor.h"
#include "support/TestDatabase.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Longest an ERP statement may take while the console works: the console's own lock wait
// (5 s) plus room for a loaded two-core machine.
constexpr auto esperaMaxima = 15s;

class ConsoleAoVivo : public ::testing::Test {
protected:
    void SetUp() override {
        server = testsupport::testServer();
        if (!server.available())
            GTEST_SKIP() << "no test server (INTEGWEB_TEST_SERVER not set)";
        banco.emplace(testsupport::demoTemplate(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    db::ConnectionParams params() const { return banco->params(); }
    std::unique_ptr<db::Connection> connect() const { return banco->conecta(); }
    testsupport::FimProcesso integweb(std::vector<std::string> argumentos) const {
        argumentos.insert(argumentos.begin(), {INTEGWEB_CLI, "--database", banco->local(), "--user", "SYSDBA",
                                               "--password", server.password});
        testsupport::ProcessoFilho processo(argumentos);
        return processo.aguarda();
    }
    std::string valor(const std::string& sql) const { return db::asString(connect()->scalar(sql)); }

    // What every ERP user committed is in the change log exactly once, in order; none of their
    // statements failed or waited long.
    void confereUsuarios(const std::vector<std::unique_ptr<live::UsuarioErp>>& usuarios) {
        auto c = connect();
        db::Query log(*c);
        log.setSql("SELECT TRIM(CHAVE0) AS CODIGO, ACAO FROM MVINTEGGERAL WHERE TABELA = 'CLIENTE' "
                   "AND CHAVE0 STARTING WITH :PREFIXO ORDER BY ORDEM");
        int alteracoes = 0, perdidas = 0, comandos = 0;
        auto maior = 0ms;
        for (const auto& u : usuarios) {
            EXPECT_THAT(u->erros(), testing::IsEmpty());
            maior = std::max(maior, u->maiorEspera());
            comandos += u->comandos();
        }
        for (const char* prefixo : {"C", "D"}) {
            std::map<std::string, std::vector<std::string>> registradas;
            log.param("PREFIXO") = std::string(prefixo);
            for (log.open(); !log.eof(); log.next())
                registradas[log.field("CODIGO").asString()].push_back(log.field("ACAO").asString());
            log.close();
            for (const auto& u : usuarios)
                for (const auto& [codigo, acoes] : u->alteracoes()) {
                    if (!codigo.starts_with(prefixo))
                        continue;
                    alteracoes += static_cast<int>(acoes.size());
                    if (registradas[codigo] != acoes)
                        ++perdidas;
                    EXPECT_EQ(registradas[codigo], acoes) << codigo;
                }
        }
        EXPECT_LT(maior, esperaMaxima);
        std::cout << "comandos do ERP: " << comandos << "; alterações de clientes: " << alteracoes
                  << "; fora do registro de alterações: " << perdidas << "; maior espera: " << maior.count()
                  << " ms\n";
    }

    testsupport::TestServer server;
    std::optional<testsupport::BancoNoServidor> banco;
};

TEST_F(ConsoleAoVivo, NoErpChangeIsLostBlockedOrLeftWithoutItsTriggers) {
    // The first upgrade of an older layout, while the ERP records transfers and a user keeps one
    // transfer open on screen: the stamp of the old transfers waits a bounded time, says which
    // table is held and is left for the next upgrade; the transfers recorded meanwhile keep what
    // their trigger fills in.
    std::vector<std::string> transferencias;
    {
        std::vector<std::unique_ptr<live::UsuarioErp>> usuarios;
        usuarios.push_back(std::make_unique<live::UsuarioErp>(params(), "A", true));
        usuarios.push_back(std::make_unique<live::UsuarioErp>(params(), "B", false));
        {
            live::SessaoPresa tela(params(), "UPDATE TRANSFESTOQUE SET QUANTIDADE = QUANTIDADE "
                                             "WHERE DOCUMENTO = 'TR00000001'");
            const auto primeira = integweb({"upgrade"});
            EXPECT_THAT(primeira.saida + primeira.erros,
                        HasSubstr("A tabela TRANSFESTOQUE está em uso por outra conexão"));
        }
        const auto segunda = integweb({"upgrade"});
        EXPECT_EQ(segunda.codigo, 0) << segunda.saida << segunda.erros;
        for (auto& u : usuarios) {
            u->para();
            EXPECT_THAT(u->erros(), testing::IsEmpty());
            EXPECT_LT(u->maiorEspera(), esperaMaxima);
            for (const auto& t : u->transferencias())
                transferencias.push_back(t);
        }
    }
    ASSERT_FALSE(transferencias.empty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE USUARIO = 'ERP' AND (STATUS IS NULL OR "
                    "DATAINCLUSAO IS NULL)"),
              "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE USUARIO = 'ERP'"),
              std::to_string(transferencias.size()));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL AND USUARIO <> 'ERP'"), "0");

    // Capture on CLIENTE and a backlog of change items the upgrade fills; then every operation
    // of the console while the ERP changes customers and a user keeps one customer open.
    ASSERT_EQ(integweb({"capture", "add", "CLIENTE"}).codigo, 0);
    // The ERP's change items are numbered clear of the delivered ones each round adds.
    connect()->execute("SET GENERATOR G_ORDEMINTEG TO 5000000");
    const char* rodadasTexto = std::getenv("INTEGWEB_LIVE_RODADAS");
    const int rodadas = rodadasTexto ? std::max(1, std::atoi(rodadasTexto)) : 1;
    std::vector<std::unique_ptr<live::UsuarioErp>> usuarios;
    usuarios.push_back(std::make_unique<live::UsuarioErp>(params(), "C", true));
    usuarios.push_back(std::make_unique<live::UsuarioErp>(params(), "D", false));
    int operacoes = 0;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        {
            auto c = connect();
            testsupport::insereItensEntregues(*c, 10000, "05.03.2024 10:00");
            c->execute("UPDATE MVINTEGGERAL SET INCINTEGMAQUINA = NULL");
        }
        live::SessaoPresa tela(params(), "UPDATE CLIENTE SET NOME = NOME WHERE CODCLIENTE = (SELECT MIN(CODCLIENTE) "
                                         "FROM CLIENTE)");
        const auto upgrade = integweb({"upgrade"});
        EXPECT_EQ(upgrade.codigo, 0) << upgrade.saida << upgrade.erros;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MVINTEGGERAL WHERE INCINTEGMAQUINA IS NULL"), "0");
        const auto purge = integweb({"purge", "--ate", "31/12/2025", "--sim"});
        EXPECT_EQ(purge.codigo, 0) << purge.saida << purge.erros;
        const auto limpeza = integweb({"clean-customers"});
        EXPECT_NE(limpeza.sinal, SIGKILL) << limpeza.erros;
        // A changed selection: the captured table's triggers made anew, another table's added
        // and removed, while its customers keep changing.
        for (const auto& selecao : {std::vector<std::string>{"capture", "add", "CLIENTE", "PRODUTO"},
                                    std::vector<std::string>{"capture", "remove", "PRODUTO"}}) {
            const auto fim = integweb(selecao);
            EXPECT_EQ(fim.codigo, 0) << fim.saida << fim.erros;
        }
        // The configuration's OK, with its schema steps, while the customers keep changing.
        const auto ok = integweb({"config", "set", "--itens", std::to_string(50 + rodada)});
        EXPECT_EQ(ok.codigo, 0) << ok.saida << ok.erros;
        // Two administrators at once: one registers a branch while the other removes another.
        const bool par = rodada % 2 == 0;
        testsupport::ProcessoFilho registra(banco->comando(INTEGWEB_CLI, {"targets", "add", par ? "01" : "03"}));
        testsupport::ProcessoFilho remove(banco->comando(INTEGWEB_CLI, {"targets", "remove", par ? "03" : "01"}));
        for (auto* alvo : {&registra, &remove}) {
            const auto fim = alvo->aguarda();
            EXPECT_EQ(fim.codigo, 0) << fim.saida << fim.erros;
        }
        EXPECT_EQ(valor("SELECT LIST(TRIM(MAQUINA)) FROM (SELECT MAQUINA FROM IGFMAQUINA ORDER BY MAQUINA)"),
                  par ? "01,02" : "02,03");
        operacoes += 8;
    }
    for (auto& u : usuarios)
        u->para();
    confereUsuarios(usuarios);
    std::cout << "operações do console: " << operacoes + 3 << '\n';

    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                    "AND RDB$TRIGGER_INACTIVE = 1 AND RDB$TRIGGER_NAME <> 'PRODUTO_AU0'"), // off in the demo
              "0");
    EXPECT_EQ(valor("SELECT MAX(INTEGGERAL) FROM PARATLM"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM INTEGPENDENCIA"), "0");
}

} // namespace
