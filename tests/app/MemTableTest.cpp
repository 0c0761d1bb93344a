/*
 * Tests MemTable, an in-memory table of rows with a current-row cursor. Column widths cut texts by
 * characters, field names match in any letter case, and locate moves the cursor to the first
 * matching row or leaves it where it was. select fills a table from a database query and leaves no
 * transaction open behind it.
 */
#include "app/MemTable.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using app::MemTable;

TEST(MemTable, CutsTextsToTheirColumnsAndFindsFieldsWithoutLetterCase) {
    // A width cuts texts to that many characters; OBS has no width, so its 300-character text
    // stays whole.
    MemTable t({{"FORM", 5}, {"NIVEL", 1}, {"OBS"}});
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.field("form").isNull()); // no current row
    // append makes the new row current, and a row shorter than the column list leaves the missing
    // fields null.
    t.append({std::string("CONFIGURAÇÃO"), std::string("30")});
    EXPECT_EQ(t.field("Form").asString(), "CONFI");
    EXPECT_EQ(t.field("NIVEL").asString(), "3");
    EXPECT_TRUE(t.field("obs").isNull());
    t.append({std::string("AÇÃOXY"), std::string("1"), std::string(300, 'o')});
    EXPECT_EQ(t.field("FORM").asString(), "AÇÃOX"); // characters, not bytes
    EXPECT_EQ(t.field("OBS").asString().size(), 300u);
    // An unknown field name throws, while a known field with no current row reads as null.
    EXPECT_THROW(t.field("NADA"), std::out_of_range);
    t.clear();
    EXPECT_TRUE(t.isEmpty());
}

TEST(MemTable, LocateMovesToTheFirstMatchOrStays) {
    MemTable t({{"COD"}, {"NUM"}, {"NOME"}});
    t.append({std::string("01"), std::int64_t{1}, std::string("Matriz")});
    t.append({std::string("02"), std::int64_t{2}, std::string("Filial")});
    t.append({std::string("02"), std::int64_t{3}, std::string("Repetida")});
    // The cases run in order on one table, and each starts where the last left the cursor, so NOME
    // shows that a failed locate stays put.
    t.first();

    struct Caso {
        const char* campo;
        db::Value valor;
        bool acha;
        const char* nome; // where the table stands afterwards
    };
    // "02" finds Filial, the first of its two rows. The text "1" finds the integer 1, while a text
    // that is not a number, an empty text and a null value find nothing.
    const std::vector<Caso> casos{
        {"COD", std::string("02"), true, "Filial"},  {"COD", std::string("99"), false, "Filial"},
        {"COD", std::string(""), false, "Filial"},   {"NUM", std::string("1"), true, "Matriz"},
        {"NUM", std::string("3"), true, "Repetida"}, {"NUM", std::string("x"), false, "Repetida"},
        {"NUM", std::int64_t{2}, true, "Filial"},    {"COD", db::Value{}, false, "Filial"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(t.locate(caso.campo, caso.valor), caso.acha)
            << caso.campo << " " << db::asString(caso.valor);
        EXPECT_EQ(t.field("NOME").asString(), caso.nome) << caso.campo << " " << db::asString(caso.valor);
    }
}

TEST(MemTable, HoldsWhatAQueryReturnedAndLeavesNoTransactionOpen) {
    testsupport::TestDatabase banco(testsupport::TestDatabase::Kind::Empty);
    auto c = banco.connect();
    c->execute("Create Table T (COD Char(2), NOME Varchar(20))");
    c->execute("Insert Into T Values ('01', 'São Paulo')");
    c->execute("Insert Into T Values ('02', 'Campinas')");

    // Counts this connection's transactions in the server's monitoring table, before and after the
    // selects.
    const auto transacoesAbertas = [&] {
        return db::asInt(
            c->scalar("Select Count(*) From Mon$Transactions Where Mon$Attachment_Id = Current_Connection"));
    };
    const auto antes = transacoesAbertas();

    // A query with no rows still gives the table its columns, and a field then reads as null.
    MemTable vazia = MemTable::select(*c, "Select * From T Where COD = '99'");
    EXPECT_TRUE(vazia.isEmpty());
    EXPECT_EQ(vazia.columns().size(), 2u);
    EXPECT_TRUE(vazia.field("NOME").isNull());

    MemTable t = MemTable::select(*c, "Select * From T Order By COD");
    EXPECT_EQ(t.recordCount(), 2u);
    EXPECT_EQ(t.field("nome").asString(), "São Paulo");
    t.next();
    EXPECT_EQ(t.field("COD").asString(), "02");
    t.next();
    EXPECT_TRUE(t.eof());
    // No cursor, and so no transaction, stays open behind the tables.
    EXPECT_EQ(transacoesAbertas(), antes);
}

} // namespace
