/*
 * Tests cli::runAnalyticsTest against a local HTTP server fixture. Each test writes the service
 * address and, optionally, the token into PARADIV rows, runs the command with or without a branch
 * code, and then checks the exit code, the printed text and the requests the server recorded. The
 * fixture calls biblioteca.poe() in SetUp before any test body runs and holds one database
 * connection for the whole test. Every run clears the captured streams first, so each check sees
 * only the latest run's output.
 */
#include "cli/AnalyticsCommand.h"
#include "db/Query.h"
#include "support/PastaComBiblioteca.h"
#include "support/ServidorHttp.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class AnalyticsCommandTest : public ::testing::Test {
protected:
    void SetUp() override { biblioteca.poe(); }

    // The check for exactly one updated row means the PARADIV row must already exist in the test
    // database; the helper only overwrites it.
    void defineParametro(const std::string& id, const std::string& valor) {
        db::Query q(*conexao);
        q.setSql("UPDATE PARADIV SET CAMPOSTRING = :PValor WHERE ID_DESCRICAO = :PId");
        q.param("PValor") = valor;
        q.param("PId") = id;
        ASSERT_EQ(q.execute(), 1);
    }

    // With no branch code the command picks the branch itself; the first test expects the lowest
    // active one.
    int executa(const std::optional<std::string>& filial = std::nullopt) {
        out.str("");
        err.str("");
        return cli::runAnalyticsTest(*conexao, filial, out, err);
    }

    testsupport::PastaComBiblioteca biblioteca;
    testsupport::ServidorHttp servidor;
    testsupport::TestDatabase banco;
    // banco is declared before conexao, so it is built first and this initializer can call
    // banco.connect().
    std::unique_ptr<db::Connection> conexao = banco.connect();
    std::ostringstream out, err;
};

TEST_F(AnalyticsCommandTest, SendsTheTestReportOfTheLowestActiveBranchWithTheStoredAddressAndToken) {
    defineParametro("ZUNHUBAPIDATAANALYTICS_URL", servidor.url());
    // The spaces around the token are deliberate: the expected header is "Bearer segredo", so the
    // stored value must be trimmed.
    defineParametro("ZUNHUBAPIDATAANALYTICS_TOKEN", " segredo ");

    EXPECT_EQ(executa(), 0) << err.str();
    EXPECT_NE(out.str().find("Código da resposta: 200\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(R"({"ok": true})"), std::string::npos) << out.str();

    const auto recebidas = servidor.requisicoes();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].alvo, "/rotina");
    EXPECT_EQ(recebidas[0].cabecalho("authorization"), "Bearer segredo");
    const std::string& corpo = recebidas[0].corpo;
    // The body is matched line by line with exact indentation, a space before each CRLF and no
    // comma after the last field.
    EXPECT_NE(corpo.find("  \"rotina\": \"Teste\", \r\n"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("  \"cnpj\": \"12.345.678/0001-90\", \r\n"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("  \"nomeCnpj\": \"Matriz São Paulo\", \r\n"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("  \"versao\": \"v.29.07dd0(RL)\" \r\n"), std::string::npos) << corpo;
}

TEST_F(AnalyticsCommandTest, ChosenBranchAndServiceStatusDecideTheExitCode) {
    defineParametro("ZUNHUBAPIDATAANALYTICS_URL", servidor.url());
    EXPECT_EQ(executa("02"), 0) << err.str();
    ASSERT_EQ(servidor.requisicoes().size(), 1u);
    EXPECT_NE(servidor.requisicoes()[0].corpo.find("\"nomeCnpj\": \"Filial Goiânia\""), std::string::npos);

    // Asking the server for a 400 answer still prints the code, but the exit code becomes 1.
    defineParametro("ZUNHUBAPIDATAANALYTICS_URL", servidor.url() + "/status/400");
    EXPECT_EQ(executa("02"), 1);
    EXPECT_NE(out.str().find("Código da resposta: 400\n"), std::string::npos) << out.str();

    const std::string endereco = servidor.url();
    // Once the server is stopped, its address refuses connections, and the command reports code 0
    // with the reason and the full URL including /rotina.
    servidor.para();
    defineParametro("ZUNHUBAPIDATAANALYTICS_URL", endereco);
    EXPECT_EQ(executa(), 1);
    EXPECT_NE(out.str().find("Código da resposta: 0 (sem resposta do serviço: conexão recusada ou sem rota até " +
                             endereco + "/rotina)\n"),
              std::string::npos)
        << out.str();

    // Each failure of the exchange says why.
    defineParametro("ZUNHUBAPIDATAANALYTICS_URL", "http://nao-existe.invalid");
    EXPECT_EQ(executa(), 1);
    EXPECT_NE(out.str().find("(sem resposta do serviço: nome do servidor não encontrado em "
                             "http://nao-existe.invalid/rotina)\n"),
              std::string::npos)
        << out.str();
    defineParametro("ZUNHUBAPIDATAANALYTICS_URL", "https" + endereco.substr(endereco.find(':')));
    testsupport::ServidorHttp outro; // plain HTTP where TLS is expected
    // The substring from the first ':' keeps "://host:port", so only the scheme changes to https
    // while the target still speaks plain HTTP.
    defineParametro("ZUNHUBAPIDATAANALYTICS_URL", "https" + outro.url().substr(outro.url().find(':')));
    EXPECT_EQ(executa(), 1);
    EXPECT_NE(out.str().find("(sem resposta do serviço: falha de TLS: "), std::string::npos) << out.str();
}

TEST_F(AnalyticsCommandTest, MissingAddressOrBranchIsReportedAndSendsNothing) {
    EXPECT_EQ(executa(), 1);
    EXPECT_EQ(err.str(), "O endereço do serviço de análise de uso não está configurado "
                         "(PARADIV ZUNHUBAPIDATAANALYTICS_URL).\n");

    defineParametro("ZUNHUBAPIDATAANALYTICS_URL", servidor.url());
    // An unknown branch and a three-character code with a leading space are both refused before
    // any request is sent, as the final check confirms.
    EXPECT_EQ(executa("99"), 1);
    EXPECT_EQ(err.str(), "Filial 99 não encontrada.\n");
    EXPECT_EQ(executa(" 01"), 1);
    EXPECT_EQ(err.str(), "Código de filial inválido: \" 01\" tem 3 caracteres; o limite é 2.\n");
    EXPECT_TRUE(servidor.requisicoes().empty());
}

} // namespace
