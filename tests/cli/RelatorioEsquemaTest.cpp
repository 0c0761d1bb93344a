/*
 * Checks the schema report cli::relatorioEsquema prints for a test database, before and after
 * cli::runUpgrade. Before the upgrade, integration tables carry extra text on their line and
 * procedures are marked FALTA. After it, integration tables list their columns, triggers show
 * ativa or INATIVA, and procedures show existe. cli::situacaoJson must report the same procedure
 * state.
 */
#include "cli/RelatorioEsquema.h"
#include "cli/SituacaoJson.h"
#include "cli/UpgradeCommand.h"
#include "integration/SituacaoIntegracao.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// Reads the integration state anew on each call, so a report taken after DDL reflects it.
std::string relatorio(db::Connection& c) {
    std::ostringstream out;
    cli::relatorioEsquema(c, integracao::LeSituacaoIntegracao(c), out);
    return out.str();
}

TEST(RelatorioEsquema, TabelasComColunasTriggersComSituacaoEProcedures) {
    testsupport::TestDatabase banco;
    auto c = banco.connect();

    // Before the upgrade: the integration's tables and procedures are named as missing.
    const std::string antes = relatorio(*c);
    // Two spaces after the name rather than a line end: a table still missing has more text on its
    // line.
    EXPECT_THAT(antes, HasSubstr("\n  PARAWEB  "));
    EXPECT_THAT(antes, ContainsRegex("\n  PGRAVA_MVINTEGGERAL +FALTA\n"));

    std::ostringstream out, err;
    ASSERT_EQ(cli::runUpgrade(*c, out, err, false), 0) << err.str();
    c->execute("CREATE TABLE RELATORIO_T (ID INTEGER NOT NULL, NOME VARCHAR(20))");
    c->execute("CREATE TRIGGER RELATORIO_T_BI FOR RELATORIO_T ACTIVE BEFORE INSERT AS BEGIN END");
    // One active and one inactive trigger on a table outside the integration, so both spellings
    // show up in the report.
    c->execute("CREATE TRIGGER RELATORIO_T_BU FOR RELATORIO_T INACTIVE BEFORE UPDATE AS BEGIN END");

    const std::string depois = relatorio(*c);
    EXPECT_THAT(depois, HasSubstr("\n  PARAWEB\n"));
    EXPECT_THAT(depois, ContainsRegex("\n    ORDEM +INTEIRO +INTEGER +NOT NULL\n"));
    EXPECT_THAT(depois, ContainsRegex("\n  RELATORIO_T +RELATORIO_T_BI +ativa\n"));
    EXPECT_THAT(depois, ContainsRegex("\n  RELATORIO_T +RELATORIO_T_BU +INATIVA\n"));
    EXPECT_THAT(depois, ContainsRegex("\n  PGRAVA_MVINTEGGERAL +existe\n"));
    EXPECT_THAT(depois, Not(HasSubstr("FALTA")));
    // Only the integration's tables get their columns listed.
    EXPECT_THAT(depois, Not(HasSubstr("    NOME ")));
    // No line may end in padding spaces.
    EXPECT_THAT(depois, Not(ContainsRegex(" +\n")));

    // The JSON form tells the same story.
    const std::string json = cli::situacaoJson(integracao::LeSituacaoIntegracao(*c));
    EXPECT_THAT(json, HasSubstr("{\"nome\": \"PGRAVA_MVINTEGGERAL\", \"ok\": true"));
    EXPECT_THAT(json, HasSubstr("\"itensMvIntegGeral\": "));
}

} // namespace
