/*
 * Pins the exact SQL that each server variant emits. serverVariantFor picks the variant from the
 * engine major version. domainSwitchSql and nullFlagSql either update RDB$RELATION_FIELDS directly
 * or use ALTER TABLE DDL. The strings are compared whole, spacing included.
 */
#include "schema/ServerVariant.h"

#include <gtest/gtest.h>

using namespace schema;

namespace {

TEST(ServerVariant, FollowsTheEngineMajorVersion) {
    EXPECT_EQ(serverVariantFor(2), ServerVariant::Firebird2);
    EXPECT_EQ(serverVariantFor(0), ServerVariant::Firebird2); // unknown: the old statements
    EXPECT_EQ(serverVariantFor(3), ServerVariant::Firebird3);
    EXPECT_EQ(serverVariantFor(4), ServerVariant::Firebird3);
}

TEST(ServerVariant, Firebird2UpdatesTheSystemTableWithQuotedUpperCaseValues) {
    // Names and domain are upper-cased and quoted, and the quote in o'campo is doubled to
    // 'O''CAMPO'.
    EXPECT_EQ(domainSwitchSql(ServerVariant::Firebird2, "tab", "o'campo", "varchar30"),
              " Update RDB$RELATION_FIELDS                 Set RDB$FIELD_SOURCE = 'VARCHAR30' Where "
              "RDB$FIELD_NAME = "
              "'O''CAMPO'   And RDB$RELATION_NAME = 'TAB'");
    EXPECT_EQ(nullFlagSql(ServerVariant::Firebird2, "tab", "campo", true),
              " UPDATE RDB$RELATION_FIELDS      SET RDB$NULL_FLAG = 1      WHERE RDB$FIELD_NAME =     "
              "'CAMPO'    AND "
              "RDB$RELATION_NAME =  'TAB'");
    // Clearing the flag writes NULL, not 0.
    EXPECT_EQ(nullFlagSql(ServerVariant::Firebird2, "TAB", "CAMPO", false),
              " UPDATE RDB$RELATION_FIELDS      SET RDB$NULL_FLAG = NULL   WHERE RDB$FIELD_NAME =     "
              "'CAMPO'    AND "
              "RDB$RELATION_NAME =  'TAB'");
}

TEST(ServerVariant, Firebird3UsesDdl) {
    // The DDL form names the table and field directly, without quotes.
    EXPECT_EQ(domainSwitchSql(ServerVariant::Firebird3, "TAB", "CAMPO", "VARCHAR30"),
              "ALTER TABLE TAB ALTER CAMPO TYPE VARCHAR30");
    EXPECT_EQ(nullFlagSql(ServerVariant::Firebird3, "TAB", "CAMPO", true),
              "ALTER TABLE TAB ALTER CAMPO SET NOT NULL");
    EXPECT_EQ(nullFlagSql(ServerVariant::Firebird3, "TAB", "CAMPO", false),
              "ALTER TABLE TAB ALTER CAMPO DROP NOT NULL");
}

} // namespace
