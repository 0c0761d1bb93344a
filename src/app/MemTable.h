#pragma once

#include "db/Query.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A small table held in memory with a current row, in the manner of the ERP's memory datasets:
// columns by name (without letter case), append, first/next/eof, locate. Also what the
// program keeps of a query it reads once, so that no cursor (and no transaction) stays open
// for the life of the program.
class MemTable {
public:
    struct Column {
        std::string name;
        std::size_t size = 0; // text columns: at most this many characters; 0 for no limit
    };

    MemTable() = default;
    explicit MemTable(std::vector<Column> columns);

    // Every row of an open query, positioned on the first. The query is read to its end.
    static MemTable read(db::Query& query);
    // Runs the statement, reads every row and closes the cursor again.
    static MemTable select(db::Connection& connection, const std::string& sql);

    const std::vector<Column>& columns() const { return columns_; }
    std::size_t recordCount() const { return rows_.size(); }
    bool isEmpty() const { return rows_.empty(); }

    // Appends a row (values in column order, missing ones null) and makes it current. Texts
    // longer than their column are cut, as a fixed-size field cuts them.
    void append(std::vector<db::Value> values);
    void clear();

    void first() { row_ = 0; }
    void next();
    bool eof() const { return row_ >= rows_.size(); }

    // The field of the current row; null when there is no current row. Throws
    // std::out_of_range for a column the table does not have.
    db::Field field(std::string_view name) const;

    // Makes current the first row whose field equals the value (compared as the field's type
    // reads it); without a match the current row stays. True when found.
    bool locate(std::string_view name, const db::Value& value);

private:
    std::size_t columnIndex(std::string_view name) const;

    std::vector<Column> columns_;
    std::vector<std::vector<db::Value>> rows_;
    std::size_t row_ = 0;
};

} // namespace app
