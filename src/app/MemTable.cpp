/*
 * Keeps a table of rows in memory with a current-row cursor, filled either from an open query or
 * by appending rows, and reads and finds values by column name. A search compares values according
 * to the stored column's type, and appended text is cut to the column's declared size in
 * characters.
 */
#include "app/MemTable.h"
#include "base/Texto.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace app {
namespace {

// Cuts UTF-8 text after `size` characters.
std::string cut(std::string text, std::size_t size) {
    // Continuation bytes (10xxxxxx) are skipped, so only whole characters are counted. With size
    // 2, "ção" is cut to "cç", just before the first byte of the third character.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (characters++ == size) {
            text.resize(i);
            break;
        }
    }
    return text;
}

// Compares a stored value with a searched one the way the stored field's type reads it, so
// that a branch code "01" finds an integer column holding 1.
bool matches(const db::Value& stored, const db::Value& wanted) {
    if (db::isNull(stored) || db::isNull(wanted))
        return db::isNull(stored) && db::isNull(wanted);
    if (std::holds_alternative<std::string>(stored))
        return std::get<std::string>(stored) == db::asString(wanted);
    // Text searched for in an integer column must parse completely: "01" finds 1, but " 1" or "1a"
    // finds nothing.
    if (const auto* number = std::get_if<std::int64_t>(&stored)) {
        if (const auto* text = std::get_if<std::string>(&wanted)) {
            std::int64_t parsed = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
            return error == std::errc() && end == text->data() + text->size() && parsed == *number;
        }
        return db::asDouble(wanted) == static_cast<double>(*number);
    }
    if (std::holds_alternative<double>(stored))
        return db::asDouble(wanted) == std::get<double>(stored);
    return db::asString(wanted) == db::asString(stored);
}

} // namespace

MemTable::MemTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

MemTable MemTable::read(db::Query& query) {
    std::vector<Column> columns;
    for (int i = 0; i < query.fieldCount(); ++i)
        columns.push_back({query.field(i).name});
    MemTable table(std::move(columns));
    // Every row is copied here, so select can close the query as soon as this returns.
    for (; !query.eof(); query.next()) {
        std::vector<db::Value> values;
        for (int i = 0; i < query.fieldCount(); ++i)
            values.push_back(query.field(i).value);
        table.rows_.push_back(std::move(values));
    }
    table.first();
    return table;
}

MemTable MemTable::select(db::Connection& connection, const std::string& sql) {
    db::Query query(connection);
    query.setSql(sql);
    query.open();
    MemTable table = read(query);
    query.close();
    return table;
}

void MemTable::append(std::vector<db::Value> values) {
    // Missing values are added and extra ones dropped to match the column count; text is cut only
    // in columns whose size is nonzero.
    values.resize(columns_.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (auto* text = std::get_if<std::string>(&values[i]); text && columns_[i].size)
            *text = cut(std::move(*text), columns_[i].size);
    }
    rows_.push_back(std::move(values));
    // The appended row becomes the current row.
    row_ = rows_.size() - 1;
}

void MemTable::clear() {
    rows_.clear();
    row_ = 0;
}

void MemTable::next() {
    if (!eof())
        ++row_;
}

std::size_t MemTable::columnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (base::mesmoTexto(columns_[i].name, name))
            return i;
    // An unknown column name throws std::out_of_range instead of returning a position.
    throw std::out_of_range("Campo '" + std::string(name) + "' não encontrado.");
}

db::Field MemTable::field(std::string_view name) const {
    const std::size_t column = columnIndex(name);
    db::Field field{columns_[column].name, {}};
    // At the end of the table, the field comes back with its name and a default value.
    if (!eof())
        field.value = rows_[row_][column];
    return field;
}

bool MemTable::locate(std::string_view name, const db::Value& value) {
    const std::size_t column = columnIndex(name);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (matches(rows_[i][column], value)) {
            row_ = i;
            return true;
        }
    }
    // If nothing matches, the current row stays where it was; a match moves the cursor to the
    // first matching row.
    return false;
}

} // namespace app
