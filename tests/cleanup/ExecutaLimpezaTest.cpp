/*
 * Tests ExecutaLimpeza, which cleans the listed text columns of every Cliente row and writes back
 * only the rows that change. It also tests SimulaLimpeza, which counts and samples the changes
 * without writing. Expected values come from limpo applied per column to the rows read before the
 * run, and several checks read through a second connection to see what was committed. The
 * FalhaNoMeio fixture makes one row fail. It then checks that earlier rows stay written, later
 * rows are untouched, the error keeps the database cause, and a rerun finishes the job.
 */
#include "cleanup/ExecutaLimpeza.h"

#include "base/ComContexto.h"
#include "base/Win1252.h"
#include "cleanup/ErroLimpeza.h"
#include "cleanup/RetiraCaracteres.h"
#include "cleanup/SimulaLimpeza.h"
#include "db/Error.h"
#include "support/ClientesDoBanco.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using cleanup::ColunasLimpas;
using limpezatest::Clientes;
using limpezatest::leClientes;
using limpezatest::limpo;
using testsupport::TestDatabase;

// Positions in the vectors leClientes returns, in the order of ColunasLimpas: Nome is first and
// Email ninth.
constexpr std::size_t Nome = 0, NomeFantasia = 1, Endereco = 2, Bairro = 3, EnderecoEnt = 6, Email = 8;

// The exact text the run must send to update a customer; matching on it counts the writes.
const std::string AtualizacaoCliente =
    "Update Cliente Set Nome = :PNome, NomeFantasia = :PNomeFantasia, Endereco = :PEndereco, "
    "Bairro = :PBairro, EnderecoCob = :PEnderecoCob, BairroCob = :PBairroCob, "
    "EnderecoEnt = :PEnderecoEnt, BairroEnt = :PBairroEnt, Email = :PEmail "
    "Where CodCliente = :PCodCliente";

// True when limpo would change at least one of the row's values, meaning the run has to write the
// row.
bool mudaAlgum(const cleanup::ValoresCliente& valores) {
    for (std::size_t i = 0; i < valores.size(); ++i)
        if (limpo(i, valores[i]) != valores[i])
            return true;
    return false;
}

// Counts the observed statement events carrying the update's text, one for each row written.
std::int64_t atualizacoes(const std::vector<db::StatementEvent>& enviados) {
    return std::count_if(enviados.begin(), enviados.end(),
                         [](const db::StatementEvent& e) { return e.sql == AtualizacaoCliente; });
}

class ExecutaLimpezaTest : public ::testing::Test {
protected:
    TestDatabase banco;
    std::unique_ptr<db::Connection> c = banco.connect();
};

TEST_F(ExecutaLimpezaTest, WritesOnlyTheRowsThatChangeThroughOnePreparedUpdate) {
    // The stamps cleared without the trigger that stamps every update.
    c->execute("Alter Trigger Cliente_BU0 Inactive");
    c->execute("Update Cliente Set DataAlteracao = Null");
    // The trigger is back on before the run, so each row the run updates gets a stamp, which is
    // compared with alterados further down.
    c->execute("Alter Trigger Cliente_BU0 Active");
    ASSERT_EQ(db::asInt(c->scalar("Select Count(*) From Cliente Where DataAlteracao Is Not Null")), 0);
    const Clientes antes = leClientes(*c);
    ASSERT_GE(antes.size(), 10u);

    std::vector<db::StatementEvent> enviados;
    // The observer records every statement sent on this connection from here on, so the count
    // query and the select come first.
    c->addObserver([&](const db::StatementEvent& e) { enviados.push_back(e); });
    std::vector<std::pair<std::int64_t, std::int64_t>> progresso;
    const auto resultado = cleanup::ExecutaLimpeza(
        *c, [&](std::int64_t total, std::int64_t atual) { progresso.emplace_back(total, atual); });

    const auto n = static_cast<std::int64_t>(antes.size());
    EXPECT_EQ(resultado.clientes, n);
    ASSERT_EQ(progresso.size(), antes.size());
    // Progress arrives once per row with a fixed total; for 10 rows that is (10,1), (10,2) …
    // (10,10).
    for (std::int64_t i = 0; i < n; ++i)
        EXPECT_EQ(progresso[static_cast<std::size_t>(i)], std::make_pair(n, i + 1));
    EXPECT_EQ(enviados.front().sql, "Select Count(*) From Cliente");
    EXPECT_EQ(enviados[1].sql,
              "Select CodCliente, Nome, NomeFantasia, Endereco, Bairro, EnderecoCob, BairroCob, "
              "EnderecoEnt, BairroEnt, Email From Cliente");

    // Read back through another attachment: what was committed, not what this one remembers.
    auto outra = banco.connect();
    const Clientes depois = leClientes(*outra);
    std::int64_t valoresAlterados = 0;
    std::set<std::string> alterados;
    // For each customer and column, the stored value must equal limpo of the original. Values that
    // differ are counted and their customers collected, to compare with the run's own counts.
    for (const auto& [codigo, valores] : antes)
        for (std::size_t i = 0; i < valores.size(); ++i) {
            EXPECT_EQ(depois.at(codigo)[i], limpo(i, valores[i])) << codigo << ' ' << ColunasLimpas[i];
            if (depois.at(codigo)[i] != valores[i]) {
                ++valoresAlterados;
                alterados.insert(codigo);
            }
        }
    EXPECT_EQ(resultado.valoresAlterados, valoresAlterados);
    EXPECT_EQ(resultado.clientesAlterados, static_cast<std::int64_t>(alterados.size()));
    // Without an unchanged row, a run that wrote every row would pass the checks below as well.
    ASSERT_LT(alterados.size(), antes.size()) << "the demo needs a customer with nothing to clean";

    // Only the rows that change are written (the update trigger stamps each one it sees), each
    // through the one update statement.
    EXPECT_EQ(atualizacoes(enviados), resultado.clientesAlterados);
    const auto carimbados = testsupport::rowsAsText(*outra, "Select CodCliente From Cliente Where "
                                                            "DataAlteracao Is Not Null Order By 1");
    EXPECT_EQ(carimbados, std::vector<std::string>(alterados.begin(), alterados.end()));

    // Fixed results for known demo customers pin the cleaning rules, beyond merely agreeing with
    // limpo.
    const auto& jose = depois.at("00000001");
    EXPECT_EQ(jose[Nome], "Jose DAvila Filho");
    EXPECT_EQ(jose[NomeFantasia], "Ze do Acai");
    EXPECT_EQ(jose[Endereco], "Rua A + B");
    EXPECT_EQ(jose[Bairro], "Jardim Sao Paulo");
    EXPECT_EQ(jose[Email], "jose.davila@example.com.br,financeiro@example.com.br");
    EXPECT_EQ(depois.at("00000002")[Email], "maria+loja@example.com");
    EXPECT_EQ(depois.at("00000004")[EnderecoEnt], "<NULL>"); // a NULL stays NULL
    EXPECT_EQ(depois.at("00000006")[Nome], "r Importacao e Exportacao S/A");
    EXPECT_EQ(depois.at("00000006")[NomeFantasia], "Strae Importados");
}

// Texts whose cleaning deletes characters at an end, uncovering blanks, or leaves nothing: the
// first run cleans them for good, so neither a simulation nor a second run finds anything.
TEST_F(ExecutaLimpezaTest, ASecondRunAndASimulationAfterARunFindNothing) {
    // The Windows-1252 bytes are written as escapes and converted to UTF-8 for insertion. The
    // literal is split after \xE7 so the following "a" is not read as part of the hex escape.
    const std::string sala = base::win1252ToUtf8("Pra\xE7"
                                                 "a Tiradentes, 45 \x96 Sala \xAD");
    limpezatest::insereCliente(*c, "90000001",
                               {sala, "\u00ab Loja \u00bb", "Rua A ;", "\u00b0 Centro", "'", "x \x1F", "",
                                "\t\"Vila\" \u00aa", "a@x.com ;\u00b4 b@y.com \u00ba"});
    limpezatest::insereCliente(*c, "90000002", {"Ana", "", "", "", "", "", "", "", ""});

    const auto primeira = cleanup::ExecutaLimpeza(*c);
    EXPECT_GT(primeira.clientesAlterados, 0);
    const auto cliente = leClientes(*c).at("90000001");
    // Deleting characters at the end also removes the blank they uncover, so nothing follows
    // "Sala".
    EXPECT_EQ(cliente[Nome], "Praca Tiradentes, 45 \u2013 Sala");
    EXPECT_EQ(cliente[NomeFantasia], "Loja");
    EXPECT_EQ(cliente[Endereco], "Rua A");
    EXPECT_EQ(cliente[Bairro], "Centro");
    // The semicolon between addresses becomes a comma, and the blanks and symbols around it are
    // dropped.
    EXPECT_EQ(cliente[Email], "a@x.com,b@y.com");
    EXPECT_EQ(leClientes(*c).at("90000002")[NomeFantasia], "<NULL>");

    const auto antes = leClientes(*c);
    const auto simulacao = cleanup::SimulaLimpeza(*c, 5);
    EXPECT_EQ(simulacao.contagem.clientesAlterados, 0);
    EXPECT_EQ(simulacao.contagem.valoresAlterados, 0);
    EXPECT_TRUE(simulacao.exemplos.empty());

    std::vector<db::StatementEvent> enviados;
    c->addObserver([&](const db::StatementEvent& e) { enviados.push_back(e); });
    // Only the second run is observed: it must send no update statement and leave the data
    // unchanged.
    const auto segunda = cleanup::ExecutaLimpeza(*c);
    EXPECT_EQ(segunda.clientes, primeira.clientes);
    EXPECT_EQ(segunda.clientesAlterados, 0);
    EXPECT_EQ(segunda.valoresAlterados, 0);
    EXPECT_EQ(atualizacoes(enviados), 0);
    EXPECT_EQ(leClientes(*c), antes);
}

// The bytes that pass (80 to 9E, A0, controls inside the text) and values at the columns' full
// length are stored as they should be, byte for byte.
TEST_F(ExecutaLimpezaTest, StoresWindows1252BytesExactly) {
    // Bytes 0x80 to 0x9E, then A0, \x01, \x1F and \xE9, are built as Windows-1252 and converted to
    // UTF-8 for insertion.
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
    // Casting to Character Set Octets returns the stored bytes without conversion, so the
    // comparison is byte for byte.
    q.setSql(
        "Select Cast(Nome As VarChar(60) Character Set Octets), Cast(Endereco As VarChar(60) Character Set "
        "Octets), BairroEnt, Cast(Email As VarChar(100) Character Set Octets) From Cliente "
        "Where CodCliente = '90000001'");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), std::string(60, 'E'));
    // substr(0, size - 3) keeps 0x80–0x9E and A0. Then \x01 is kept, \x1F is dropped and \xE9
    // becomes "e".
    EXPECT_EQ(q.field(1).asString(), "x" + altos.substr(0, altos.size() - 3) + "\x01" + "e");
    EXPECT_EQ(q.field(2).asString(), ""); // 30 x ß, all deleted: empty, not NULL
    EXPECT_FALSE(q.field(2).isNull());
    // The semicolon becomes a comma, keeping the length at 100 bytes, and each \xE7 becomes a
    // plain "c".
    EXPECT_EQ(q.field(3).asString(), std::string(49, 'a') + "," + std::string(50, 'c'));
}

TEST_F(ExecutaLimpezaTest, EmptyTableFinishesAtOnce) {
    // An empty database holding only the Cliente table, so the run finds zero rows.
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
// the rows after it are untouched; the message names the routine and keeps the server's cause;
// once the cause is gone, a second run cleans the rest.
class FalhaNoMeio : public ExecutaLimpezaTest {
protected:
    // The run on `conexao` (the fixture's own connection unless given).
    std::string verificaParadaEm(const std::string& codigo, db::Connection* conexao = nullptr) {
        // Rows are read before the run, and the stop position is located in ordemNatural. Rows
        // before it must come out cleaned, and the failing row and all after it unchanged.
        const Clientes antes = leClientes(*c);
        const auto ordem = limpezatest::ordemNatural(*c);
        const auto parada = std::find(ordem.begin(), ordem.end(), codigo);
        EXPECT_NE(parada, ordem.end());
        EXPECT_NE(parada, ordem.begin()) << "the fixture needs rows before the failing one";
        // If the failing row needed no change it would never be written, and the run would not
        // stop there.
        EXPECT_TRUE(mudaAlgum(antes.at(codigo))) << "the failing row must be one to write";

        std::string texto;
        try {
            cleanup::ExecutaLimpeza(conexao ? *conexao : *c);
            ADD_FAILURE() << "the run did not stop";
        } catch (const cleanup::ErroLimpeza& e) {
            texto = e.what();
            // rfind with position 0 checks that the message starts with this prefix.
            EXPECT_EQ(texto.rfind("Erro ao gravar cliente. Motivo : ", 0), 0u) << texto;
            EXPECT_TRUE(base::causa<db::Error>(e).has_value());
        }
        // A failed run must not leave a transaction open on the connection it used.
        EXPECT_FALSE((conexao ? conexao : c.get())->inTransaction());

        auto outra = banco.connect();
        const Clientes depois = leClientes(*outra);
        for (auto it = ordem.begin(); it != ordem.end(); ++it)
            for (std::size_t i = 0; i < ColunasLimpas.size(); ++i) {
                const std::string& original = antes.at(*it)[i];
                // Comparing iterators with parada separates the rows written before the failure
                // from the failing row and those after it.
                const std::string esperado = it < parada ? limpo(i, original) : original;
                EXPECT_EQ(depois.at(*it)[i], esperado) << *it << ' ' << ColunasLimpas[i];
            }
        return texto;
    }

    // Reruns on the fixture's connection and checks each value against limpo of the value it had
    // just before the rerun.
    void verificaSegundaExecucao() {
        const Clientes antes = leClientes(*c);
        cleanup::ExecutaLimpeza(*c);
        for (const auto& [codigo, valores] : leClientes(*c))
            for (std::size_t i = 0; i < valores.size(); ++i)
                EXPECT_EQ(valores[i], limpo(i, antes.at(codigo)[i])) << codigo << ' ' << ColunasLimpas[i];
    }
};

TEST_F(FalhaNoMeio, RefusedByATrigger) {
    c->execute("Create Exception E_CLIENTE_BLOQUEADO 'Cliente bloqueado para alteracao'");
    c->execute("Create Trigger Cliente_Recusa For Cliente Active Before Update Position 5 As Begin "
               "If (New.CodCliente = '00000005') Then Exception E_CLIENTE_BLOQUEADO; End");
    const auto texto = verificaParadaEm("00000005");
    EXPECT_NE(texto.find("Cliente bloqueado para alteracao"), std::string::npos) << texto;
    // Dropping the trigger removes the cause, so the rerun can finish.
    c->execute("Drop Trigger Cliente_Recusa");
    verificaSegundaExecucao();
}

// A customer someone has open is waited for a bounded time, then the run stops naming the table.
TEST_F(FalhaNoMeio, RowHeldByAnotherTransactionStopsTheRunAfterTheWait) {
    auto outra = banco.connect();
    // The other transaction holds an uncommitted update on customer 00000006, which keeps the row
    // locked until it commits.
    outra->startTransaction();
    outra->execute("Update Cliente Set Celular = '1' Where CodCliente = '00000006'");
    auto params = banco.params();
    // The run uses a connection of its own with lockTimeout set to 1, which bounds the wait on the
    // locked row.
    params.lockTimeout = 1;
    db::Connection curta(params);
    curta.open();
    const auto texto = verificaParadaEm("00000006", &curta);
    // The whole message must be the prefix plus the TabelaEmUso text for CLIENTE, followed by the
    // note about the rows already cleaned.
    EXPECT_EQ(texto, "Erro ao gravar cliente. Motivo : " +
                         std::string(db::TabelaEmUso("CLIENTE", db::Error("")).what()) +
                         " Os clientes gravados antes deste ficam limpos; uma nova execução continua pelos "
                         "demais.");
    // Committing releases the lock. The rerun then cleans 00000006 as well, and the Celular value
    // from the other transaction survives.
    outra->commit();
    verificaSegundaExecucao();
    EXPECT_EQ(testsupport::rowsAsText(*c, "Select Celular From Cliente Where CodCliente = '00000006'"),
              std::vector<std::string>{"1"});
}

TEST_F(ExecutaLimpezaTest, SimulationCountsAndShowsWithoutWriting) {
    const Clientes antes = leClientes(*c);
    // The second argument caps the number of examples kept, and each example must show a real
    // change.
    const auto simulacao = cleanup::SimulaLimpeza(*c, 3);
    EXPECT_EQ(leClientes(*c), antes);
    ASSERT_EQ(simulacao.exemplos.size(), 3u);
    for (const auto& e : simulacao.exemplos)
        EXPECT_NE(e.antes, e.depois);

    const auto run = cleanup::ExecutaLimpeza(*c);
    // The simulation's counts must equal those of a real run on the same data.
    EXPECT_EQ(simulacao.contagem, run);
    EXPECT_GT(run.clientesAlterados, 0);
}

} // namespace
