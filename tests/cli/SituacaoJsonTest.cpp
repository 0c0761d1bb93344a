#include "cli/SituacaoJson.h"

#include <gtest/gtest.h>

namespace {

TEST(SituacaoJson, TodosOsAchadosComTextosEscapadosENulosOndeNaoHaTabela) {
    integracao::SituacaoIntegracao s;
    s.servidor = "3.0.11";
    s.ods = "12.0";
    // The backslashes and quotes in this path must come out escaped.
    s.banco = "C:\\dados\\\"erp\".fdb";
    s.tabelas = {{"PARAWEB", true, ""}, {"INTEGERRO", false, "falta\tcoluna"}};
    s.procedures = {{"PGRAVA_MVINTEGGERAL", true, ""}};
    // An empty capture list gives [] rather than null, like the generators, which are never set.
    s.tabelasCapturadas = {};
    // integGeral appears with ok true although the test never sets it. The expected count is taken
    // from problemas() rather than fixed.
    EXPECT_EQ(cli::situacaoJson(s),
              "{\n"
              "  \"servidor\": \"3.0.11\",\n"
              "  \"ods\": \"12.0\",\n"
              "  \"banco\": \"C:\\\\dados\\\\\\\"erp\\\".fdb\",\n"
              "  \"tabelas\": [\n"
              "    {\"nome\": \"PARAWEB\", \"ok\": true, \"detalhe\": \"\"},\n"
              "    {\"nome\": \"INTEGERRO\", \"ok\": false, \"detalhe\": \"falta\\u0009coluna\"}\n"
              "  ],\n"
              "  \"generators\": [],\n"
              "  \"procedures\": [\n"
              "    {\"nome\": \"PGRAVA_MVINTEGGERAL\", \"ok\": true, \"detalhe\": \"\"}\n"
              "  ],\n"
              "  \"integGeral\": {\"nome\": \"PARATLM.INTEGGERAL\", \"ok\": true, \"detalhe\": \"\"},\n"
              "  \"itensMvIntegGeral\": null,\n"
              "  \"tabelasCapturadas\": [],\n"
              "  \"triggersInativas\": [],\n"
              "  \"pendencias\": null,\n"
              "  \"problemas\": " +
                  std::to_string(s.problemas()) + "\n}\n");
    s.itensMvIntegGeral = 42;
    // Once set, the count and the pending list replace null, and each pending item sits on its own
    // line inside the array.
    s.pendencias = std::vector<integracao::PendenciaMaquina>{{"01-001", 3, "01/12/2026"}};
    const auto json = cli::situacaoJson(s);
    EXPECT_NE(json.find("\"itensMvIntegGeral\": 42,"), std::string::npos);
    EXPECT_NE(json.find("\"pendencias\": [\n    {\"maquina\": \"01-001\", \"quantidade\": 3, \"maisAntiga\": "
                        "\"01/12/2026\"}\n  ],"),
              std::string::npos);
}

TEST(SituacaoJson, MotivoDeNaoTerLidoTambemEmJson) {
    EXPECT_EQ(cli::erroJson("Arquivo \"caminho.ini\" não encontrado.\nInforme o banco."),
              "{\"erro\": \"Arquivo \\\"caminho.ini\\\" não encontrado.\\u000aInforme o banco.\"}\n");
}

} // namespace
