/*
 * Checks how db::Value converts to text, numbers and timestamps, and how db::quote wraps text for
 * SQL.
 */
#include "db/Value.h"
#include "db/Connection.h"
#include "db/Error.h"

#include <gtest/gtest.h>

namespace {

TEST(Value, ConvertsLikeTheErpDatasets) {
    EXPECT_EQ(db::asString(db::Value{}), "");
    EXPECT_EQ(db::asInt(db::Value{}), 0);
    EXPECT_EQ(db::asString(db::Value{std::int64_t{42}}), "42");
    // A double with no fraction prints without a decimal point, while 2.5 keeps its fraction.
    EXPECT_EQ(db::asString(db::Value{2.0}), "2");
    EXPECT_EQ(db::asString(db::Value{2.5}), "2.5");
    EXPECT_EQ(db::asInt(db::Value{std::string(" 17 ")}), 17);
    // Text numbers may carry surrounding blanks, and a comma is read as the decimal separator.
    EXPECT_DOUBLE_EQ(db::asDouble(db::Value{std::string("3,25")}), 3.25);
    // Dates are written and read day first as dd/mm/yyyy, with hh:mm:ss added for a timestamp that
    // has a time.
    EXPECT_EQ(db::asString(db::Value{db::Timestamp::date(2024, 2, 29)}), "29/02/2024");
    EXPECT_EQ(db::asString(db::Value{db::Timestamp{2024, 2, 29, 13, 5, 9}}), "29/02/2024 13:05:09");
    EXPECT_EQ(db::asTimestamp(db::Value{std::string("01/12/2026")}), db::Timestamp::date(2026, 12, 1));
}

TEST(Value, RefusesTextThatIsNotANumber) {
    EXPECT_THROW(db::asInt(db::Value{std::string("12a")}), db::Error);
    EXPECT_THROW(db::asDouble(db::Value{std::string("")}), db::Error);
    EXPECT_THROW(db::asTimestamp(db::Value{std::string("ontem")}), db::Error);
}

TEST(Quote, DoublesInnerQuotes) {
    // Each single quote inside is doubled and the whole is wrapped in quotes, so two quotes become
    // six characters.
    EXPECT_EQ(db::quote("O'Brien"), "'O''Brien'");
    EXPECT_EQ(db::quote(""), "''");
    EXPECT_EQ(db::quote("''"), "''''''");
}

} // namespace
