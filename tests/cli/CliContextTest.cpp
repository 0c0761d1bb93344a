/*
 * Checks how cli::CliContext gets its connection settings: from the INI named by
 * GlobalOptions::ini, with any option set directly taking precedence. It also checks which
 * Portuguese errors connection() throws when the INI is missing or the database cannot be opened,
 * and that traceSql echoes statements to the trace stream but never the password.
 */
#include "cli/CliContext.h"
#include "base/CaminhoIni.h"
#include "cli/InfoCommand.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sstream>

using testsupport::TestDatabase;

namespace {

TEST(CliContext, ReadsCaminhoIniAndAppliesOverrides) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    auto ini = tdb.dir() / "caminho.ini";
    // The file gives the path, user and password; only the user is overridden, so the other two
    // must still come from the file.
    base::gravarCaminhoIni(ini, {tdb.path().string(), "SYSDBA", "segredo"});

    std::ostringstream trace;
    cli::GlobalOptions options;
    options.ini = ini;
    options.user = "OUTRO";
    cli::CliContext context(options, trace);
    auto p = context.connectionParams();
    EXPECT_EQ(p.database, tdb.path().string());
    EXPECT_EQ(p.user, "OUTRO");
    EXPECT_EQ(p.password, "segredo");
}

TEST(CliContext, MissingIniAndBadPathGivePortugueseErrors) {
    testsupport::TempDir dir;
    std::ostringstream trace;
    cli::GlobalOptions options;
    options.ini = dir / "caminho.ini";
    cli::CliContext noIni(options, trace);
    try {
        // The missing INI surfaces when connection() is called, not when the context is
        // constructed.
        noIni.connection();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("não encontrado"), std::string::npos) << e.what();
    }

    // With database, user and password all given, the absent INI is no longer the error; opening
    // the path is, and the message names the file.
    options.database = (dir / "nada.fdb").string();
    options.user = "SYSDBA";
    options.password = "x";
    cli::CliContext badPath(options, trace);
    try {
        badPath.connection();
        FAIL();
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        EXPECT_TRUE(text.starts_with("Impossível conectar ao banco de dados pelo seguinte motivo: ")) << text;
        EXPECT_NE(text.find("nada.fdb"), std::string::npos) << text;
    }
}

TEST(CliContext, TraceShowsStatementsAndParametersButNoPassword) {
    TestDatabase tdb(TestDatabase::Kind::Empty);
    std::ostringstream trace, out;
    cli::GlobalOptions options;
    options.database = tdb.path().string();
    options.user = "SYSDBA";
    options.password = "senha-secreta";
    options.traceSql = true;
    cli::CliContext context(options, trace);
    EXPECT_EQ(cli::runInfo(context, out), 0);
    EXPECT_NE(out.str().find("Dialeto SQL:                  1"), std::string::npos) << out.str();
    EXPECT_NE(trace.str().find("SQL> SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"),
              std::string::npos)
        << trace.str();
    // The password reached the context only through options, and it must not appear anywhere in
    // the trace.
    EXPECT_EQ(trace.str().find("senha-secreta"), std::string::npos);
}

} // namespace
