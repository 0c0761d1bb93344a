/*
 * Tests the capture subcommands on a scratch TestDatabase. runCaptureAdd installs integration
 * triggers per table and reports a reason for each refused name while still handling the accepted
 * ones; runCaptureList prints the tables that have triggers; runCaptureRemove drops them. The
 * single test calls these in order, so each later step depends on the CLIENTE triggers the first
 * call installs.
 */
#include "cli/CaptureCommand.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sstream>

using testsupport::TestDatabase;

namespace {

// Counts how many of the three trigger names built from the table name exist, giving 0 to 3.
int triggersOf(db::Connection& c, const std::string& table) {
    return static_cast<int>(
        db::asInt(c.scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('" + table +
                           "_INC', '" + table + "_ALT', '" + table + "_EXC')")));
}

TEST(CaptureCommand, AddsListsAndRemovesAndRefusesByName) {
    TestDatabase tdb;
    auto c = tdb.connect();
    std::ostringstream out, err;
    // The key column holds 100 characters, which the add below refuses.
    c->execute("CREATE TABLE LARGA (ID VARCHAR100 NOT NULL, CONSTRAINT PK_LARGA PRIMARY KEY (ID))");

    // Lower-case "cliente" is handled as CLIENTE, since its triggers are then found under that
    // name; the refused names make the return code 1 even though CLIENTE succeeds.
    int rc = cli::runCaptureAdd(
        *c,
        {"cliente", "PRECOSESPECIAIS", "MVINTEGGERAL", "INTEGMAQUINA", "EMPRESA", "NAO_EXISTE", "LARGA",
         std::string(300, 'T')},
        out, err);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(triggersOf(*c, "CLIENTE"), 3);
    const std::string refused = err.str();
    EXPECT_NE(refused.find("Tabela PRECOSESPECIAIS tem 12 campos na chave primária"), std::string::npos)
        << refused;
    EXPECT_NE(refused.find("Tabela MVINTEGGERAL não pode receber triggers"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Tabela INTEGMAQUINA não pode receber triggers"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Tabela EMPRESA não tem chave primária"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Tabela LARGA não pode ter suas alterações registradas: o campo ID da chave "
                           "primária comporta 100 caracteres"),
              std::string::npos)
        << refused;
    EXPECT_NE(refused.find("Tabela NAO_EXISTE não existe"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Nome de tabela longo demais: 300 caracteres; o limite é 31."), std::string::npos)
        << refused;
    for (const char* t : {"PRECOSESPECIAIS", "MVINTEGGERAL", "INTEGMAQUINA", "EMPRESA", "LARGA"})
        EXPECT_EQ(triggersOf(*c, t), 0) << t;

    // An insert through the installed triggers lands in the change log.
    auto before = db::asInt(c->scalar("SELECT COUNT(*) FROM MVINTEGGERAL WHERE TABELA = 'CLIENTE'"));
    // Setting NOME to itself still fires the installed update trigger, so exactly one CLIENTE row
    // is added to MVINTEGGERAL.
    c->execute("UPDATE CLIENTE SET NOME = NOME WHERE CODCLIENTE = (SELECT MIN(CODCLIENTE) FROM CLIENTE)");
    EXPECT_EQ(db::asInt(c->scalar("SELECT COUNT(*) FROM MVINTEGGERAL WHERE TABELA = 'CLIENTE'")), before + 1);

    // A second add re-creates them.
    std::ostringstream again, againErr;
    EXPECT_EQ(cli::runCaptureAdd(*c, {"CLIENTE"}, again, againErr), 0);
    EXPECT_NE(again.str().find("recriadas"), std::string::npos) << again.str();

    std::ostringstream list;
    cli::runCaptureList(*c, list);
    // Only CLIENTE is listed, because every other name in the add was refused.
    EXPECT_EQ(list.str(), "CLIENTE\n");

    std::ostringstream removed, removedErr;
    EXPECT_EQ(cli::runCaptureRemove(*c, {"CLIENTE"}, removed, removedErr), 0);
    EXPECT_EQ(triggersOf(*c, "CLIENTE"), 0);
    std::ostringstream empty;
    cli::runCaptureList(*c, empty);
    EXPECT_EQ(empty.str(), "Nenhuma tabela com triggers de integração.\n");
}

} // namespace
