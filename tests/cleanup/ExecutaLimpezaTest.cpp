#include "cleanup/ExecutaLimpeza.h"

#include "support/ClientesDoBanco.h"
#include "base/ComContexto.h"
#include "base/Win1252.h"
#include "cleanup/ErroLimpeza.h"
#include "cleanup/RetiraCaracteres.h"
#include "cleanup/SimulaLimpeza.h"
#include "db/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using cleanup::ColunasLimpas;
using limpezatest::Clientes;
using limpezatest::leClientes;
using testsupport::TestDatabase;

constexpr std::size_t Nome = 0, NomeFantasia = 1, Endereco = 2, Bairro = 3, EnderecoEnt = 6, Email = 8;

std::string limpo(std::size_t coluna, const std::string& valor) {
    if (valor == "<NULL>")
        return "";
    return ColunasLimpas[coluna] == "Email" ? cleanup::RetiraCaracteresEmail(valor)
                                            : cleanup::RetiraCaracteres(valor);
}

class ExecutaLimpezaTest : public ::testing::Test {
protected:
    TestDatabase banco;
    std::unique_ptr<db::Connection> c = banco.connect();
};

TEST_F(ExecutaLimpezaTest, WritesEveryRowThroughOnePreparedUpdate) {
    c->execute("Update Cliente Set DataAlteracao = Null");
    const Clientes antes = leClientes(*c);
    ASSERT_GE(antes.size(), 10u);

    std::vector<db::StatementEvent> enviados;
    c->addObserver([&](const db::StatementEvent& e) { enviados.push_back(e); });
    std::vector<std::pair<std::int64_t, std::int64_t>> progresso;
    const auto resultado = cleanup::ExecutaLimpeza(
        *c, [&](std::int64_t total, std::int64_t atual) { progresso.emplace_back(total, atual); });

    // Every row is written, whether it changes or not (the update trigger stamps each one).
    EXPECT_EQ(db::asInt(c->scalar("Select Count(*) From Cliente Where DataAlteracao Is Null")), 0);
    const auto n = static_cast<std::int64_t>(antes.size());
    EXPECT_EQ(resultado.clientes, n);
    ASSERT_EQ(progresso.size(), antes.size());
    for (std::int64_t i = 0; i < n; ++i)
        EXPECT_EQ(progresso[static_cast<std::size_t>(i)], std::make_pair(n, i + 1));

    const auto atualizacoes =
        std::count_if(enviados.begin(), enviados.end(), [](const db::StatementEvent& e) {
            return e.sql ==
                   "Update Cliente Set Nome = :PNome, NomeFantasia = :PNomeFantasia, Endereco = :PEndereco, "
                   "Bairro = :PBairro, EnderecoCob = :PEnderecoCob, BairroCob = :PBairroCob, "
                   "EnderecoEnt = :PEnderecoEnt, BairroEnt = :PBairroEnt, Email = :PEmail "
                   "Where CodCliente = :PCodCliente";
        });
    EXPECT_EQ(atualizacoes, n);
    EXPECT_EQ(enviados.front().sql, "Select Count(*) From Cliente");
    EXPECT_EQ(enviados[1].sql,
              "Select CodCliente, Nome, NomeFantasia, Endereco, Bairro, EnderecoCob, BairroCob, "
              "EnderecoEnt, BairroEnt, Email From Cliente");

    // Read back through another attachment: what was committed, not what this one remembers.
    auto outra = banco.connect();
    const Clientes depois = leClientes(*outra);
    std::int64_t valoresAlterados = 0;
    for (const auto& [codigo, valores] : antes)
        for (std::size_t i = 0; i < valores.size(); ++i) {
            EXPECT_EQ(depois.at(codigo)[i], limpo(i, valores[i])) << codigo << ' ' << ColunasLimpas[i];
            valoresAlterados += depois.at(codigo)[i] != valores[i];
        }
    EXPECT_EQ(resultado.valoresAlterados, valoresAlterados);

    const auto& jose = depois.at("00000001");
    EXPECT_EQ(jose[Nome], "Jose DAvila Filho");
    EXPECT_EQ(jose[NomeFantasia], "Ze do Acai");
    EXPECT_EQ(jose[Endereco], "Rua A + B");
    EXPECT_EQ(jose[Bairro], "Jardim Sao Paulo");
    EXPECT_EQ(jose[Email], "jose.davila@example.com.br,financeiro@example.com.br");
    EXPECT_EQ(depois.at("00000002")[Email], "maria+loja@example.com");
    EXPECT_EQ(depois.at("00000004")[EnderecoEnt], ""); // NULL becomes an empty text
    EXPECT_EQ(depois.at("00000006")[Nome], "r Importacao e Exportacao S/A");
    EXPECT_EQ(depois.at("00000006")[NomeFantasia], "Strae Importados");
}

// The bytes that pass (80 to 9E, A0, controls inside the text) and values at the columns' full
// length are stored as they should be, byte for byte.
TEST_F(ExecutaLimpezaTest, StoresWindows1252BytesExactly) {
    std::string altos;
    for (int b = 0x80; b <= 0x9E; ++b)
        altos.push_back(static_cast<char>(b));
    altos += "\xA0\x01\x1F\xE9";
    const std::string nomeCheio(60, '\xC9');                                             // 60 x É
    const std::string emailCheio = std::string(49, 'a') + ";" + std::string(50, '\xE7'); // 100 bytes
    limpezatest::insereCliente(*c, "90000001",
                               {base::win1252ToUtf8(nomeCheio), "", base::win1252ToUtf8("x" + altos), "", "",
                                "", "", base::win1252ToUtf8(std::string(30, '\xDF')),
                                base::win1252ToUtf8(emailCheio)});

    cleanup::ExecutaLimpeza(*c);

    db::Query q(*c);
    q.setSql(
        "Select Cast(Nome As VarChar(60) Character Set Octets), Cast(Endereco As VarChar(60) Character Set "
        "Octets), BairroEnt, Cast(Email As VarChar(100) Character Set Octets) From Cliente "
        "Where CodCliente = '90000001'");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), std::string(60, 'E'));
    EXPECT_EQ(q.field(1).asString(), "x" + altos.substr(0, altos.size() - 3) + "\x01" + "e");
    EXPECT_EQ(q.field(2).asString(), ""); // 30 x ß, all deleted: empty, not NULL
    EXPECT_FALSE(q.field(2).isNull());
    EXPECT_EQ(q.field(3).asString(), std::string(49, 'a') + "," + std::string(50, 'c'));
}

TEST_F(ExecutaLimpezaTest, EmptyTableFinishesAtOnce) {
    TestDatabase vazio(TestDatabase::Kind::Empty);
    auto v = vazio.connect();
    v->execute("Create Table Cliente (CodCliente Char(8) Not Null Primary Key, Nome VarChar(60), "
               "NomeFantasia VarChar(60), Endereco VarChar(60), Bairro VarChar(30), EnderecoCob VarChar(60), "
               "BairroCob VarChar(30), EnderecoEnt VarChar(60), BairroEnt VarChar(30), Email VarChar(100))");
    int chamadas = 0;
    const auto resultado = cleanup::ExecutaLimpeza(*v, [&](std::int64_t, std::int64_t) { ++chamadas; });
    EXPECT_EQ(resultado, cleanup::ResultadoLimpeza{});
    EXPECT_EQ(chamadas, 0);
}

// Rows written before a failure stay written (each was committed on its own); the failing row and
// the rows after it are untouched; the message names the routine and keeps the server's cause.
class FalhaNoMeio : public ExecutaLimpezaTest {
protected:
    void verificaParadaEm(const std::string& codigo, const std::string& causa) {
        const Clientes antes = leClientes(*c);
        const auto ordem = limpezatest::ordemNatural(*c);
        const auto parada = std::find(ordem.begin(), ordem.end(), codigo);
        ASSERT_NE(parada, ordem.end());
        ASSERT_NE(parada, ordem.begin()) << "the fixture needs rows before the failing one";

        try {
            cleanup::ExecutaLimpeza(*c);
            ADD_FAILURE() << "the run did not stop";
        } catch (const cleanup::ErroLimpeza& e) {
            const std::string texto = e.what();
            EXPECT_EQ(texto.rfind("Erro ao gravar cliente. Motivo : ", 0), 0u) << texto;
            EXPECT_NE(texto.find(causa), std::string::npos) << texto;
            EXPECT_TRUE(base::causa<db::Error>(e).has_value());
        }

        auto outra = banco.connect();
        const Clientes depois = leClientes(*outra);
        for (auto it = ordem.begin(); it != ordem.end(); ++it)
            for (std::size_t i = 0; i < ColunasLimpas.size(); ++i) {
                const std::string& original = antes.at(*it)[i];
                const std::string esperado = it < parada ? limpo(i, original) : original;
                EXPECT_EQ(depois.at(*it)[i], esperado) << *it << ' ' << ColunasLimpas[i];
            }
    }
};

TEST_F(FalhaNoMeio, RefusedByATrigger) {
    c->execute("Create Exception E_CLIENTE_BLOQUEADO 'Cliente bloqueado para alteracao'");
    c->execute("Create Trigger Cliente_Recusa For Cliente Active Before Update Position 5 As Begin "
               "If (New.CodCliente = '00000005') Then Exception E_CLIENTE_BLOQUEADO; End");
    verificaParadaEm("00000005", "Cliente bloqueado para alteracao");
}

TEST_F(FalhaNoMeio, RowHeldByAnotherTransactionIsNotWaitedFor) {
    auto outra = banco.connect();
    outra->startTransaction();
    outra->execute("Update Cliente Set Celular = '1' Where CodCliente = '00000006'");
    verificaParadaEm("00000006", "update conflicts with concurrent update");
    outra->rollback();
}

TEST_F(ExecutaLimpezaTest, SimulationCountsAndShowsWithoutWriting) {
    const Clientes antes = leClientes(*c);
    const auto simulacao = cleanup::SimulaLimpeza(*c, 3);
    EXPECT_EQ(leClientes(*c), antes);
    ASSERT_EQ(simulacao.exemplos.size(), 3u);
    for (const auto& e : simulacao.exemplos)
        EXPECT_NE(e.antes, e.depois);

    const auto run = cleanup::ExecutaLimpeza(*c);
    EXPECT_EQ(simulacao.contagem, run);
    EXPECT_GT(run.clientesAlterados, 0);
}

} // namespace
