/*
 * Tests db::splitScript, which cuts a SQL script into statements at the current terminator and
 * ignores terminators inside quotes and comments. The expected output shows that SET SQL DIALECT
 * and SET TERM lines are consumed and not returned. Terminators are stripped from each statement,
 * and leading comments and surrounding blanks are dropped.
 */
#include "db/ScriptRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptSplit, HonoursTerminatorsLiteralsAndComments) {
    const char* script = "SET SQL DIALECT 1;\n"
                         "CREATE TABLE T (A INTEGER, B VARCHAR(10));\n"
                         "-- a comment; with a semicolon\n"
                         "INSERT INTO T VALUES (1, 'x;y');\n"
                         "INSERT INTO T VALUES (2, \"a \"\"q\"\"; b\");\n"
                         "COMMIT;\n"
                         "SET TERM ^ ;\n"
                         "CREATE PROCEDURE P AS\nBEGIN\n  EXIT; /* ; */\nEND^\n"
                         "SET TERM ; ^\n"
                         "/* trailing */ SELECT 1 FROM RDB$DATABASE;";
    auto parts = db::splitScript(script);
    // The three SET lines produce no entries, which leaves six statements.
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[0], "CREATE TABLE T (A INTEGER, B VARCHAR(10))");
    EXPECT_EQ(parts[1], "INSERT INTO T VALUES (1, 'x;y')");
    EXPECT_EQ(parts[2], "INSERT INTO T VALUES (2, \"a \"\"q\"\"; b\")");
    EXPECT_EQ(parts[3], "COMMIT");
    // While ^ is the terminator, the semicolons in the procedure body are kept as ordinary text.
    EXPECT_EQ(parts[4], "CREATE PROCEDURE P AS\nBEGIN\n  EXIT; /* ; */\nEND");
    EXPECT_EQ(parts[5], "SELECT 1 FROM RDB$DATABASE");
}

TEST(ScriptSplit, EmptyAndCommentOnlyScriptsYieldNothing) {
    EXPECT_TRUE(db::splitScript("").empty());
    // Comments alone and empty statements between terminators produce nothing.
    EXPECT_TRUE(db::splitScript("  -- nothing\n/* at all */ ;\n;").empty());
}

} // namespace
