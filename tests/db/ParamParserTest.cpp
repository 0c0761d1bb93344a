/*
 * Tests db::parseNamedParams, which turns each :name outside quoted text and comments into a ?
 * placeholder and lists the names in upper case and in order of appearance. A name used twice is
 * listed twice, and a colon not followed by a name is left as it is. An unterminated literal
 * swallows the rest of the text, so nothing after its opening quote is parsed.
 */
#include "db/ParamParser.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* sql;
    const char* text;
    std::vector<std::string> names;
};

TEST(ParamParser, FindsNamesOnlyOutsideLiteralsAndComments) {
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :pA", "SELECT * FROM T WHERE A = ?", {"PA"}},
        {"UPDATE T SET A = :X, B = :x WHERE C = :Y",
         "UPDATE T SET A = ?, B = ? WHERE C = ?",
         {"X", "X", "Y"}},
        {"SELECT ':NO' FROM T WHERE A = :SIM", "SELECT ':NO' FROM T WHERE A = ?", {"SIM"}},
        {"SELECT \":NO\" FROM T", "SELECT \":NO\" FROM T", {}},
        {"SELECT 'it''s :NO' || :P FROM T", "SELECT 'it''s :NO' || ? FROM T", {"P"}},
        {"SELECT 1 -- :NO\nFROM T WHERE A=:P", "SELECT 1 -- :NO\nFROM T WHERE A=?", {"P"}},
        {"SELECT /* :NO */ 1 FROM T WHERE A=:P_1", "SELECT /* :NO */ 1 FROM T WHERE A=?", {"P_1"}},
        {"SELECT 'a:b', 1 : 2 FROM T", "SELECT 'a:b', 1 : 2 FROM T", {}},
        {"SELECT 'unterminated :NO", "SELECT 'unterminated :NO", {}},
    };
    // Each case names its SQL in the failure output, so a broken case is easy to spot.
    for (const auto& c : cases) {
        auto parsed = db::parseNamedParams(c.sql);
        EXPECT_EQ(parsed.text, c.text) << c.sql;
        EXPECT_EQ(parsed.names, c.names) << c.sql;
    }
}

} // namespace
