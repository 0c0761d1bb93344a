#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

namespace db {

// A dialect-1 DATE: date and time of day, down to 1/10000 s as the server keeps it.
struct Timestamp {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, fraction = 0; // fraction in 1/10000 s

    friend bool operator==(const Timestamp&, const Timestamp&) = default;
    friend auto operator<=>(const Timestamp&, const Timestamp&) = default;

    static Timestamp date(int y, int m, int d) { return {y, m, d}; }
    static Timestamp date(std::chrono::year_month_day d) {
        return {static_cast<int>(d.year()), static_cast<int>(unsigned(d.month())), static_cast<int>(unsigned(d.day()))};
    }
    // The calendar day, the time left out.
    std::chrono::year_month_day dia() const {
        return {std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                std::chrono::day(static_cast<unsigned>(day))};
    }
    static Timestamp now();
    // "dd/mm/yyyy", followed by " hh:nn:ss" when the time is not midnight.
    std::string toString() const;
    // "yyyy-mm-dd hh:nn:ss": a literal the server reads in any dialect.
    std::string toSqlLiteral() const;
};

// The values that travel as parameters and come back as fields. Text is UTF-8;
// the connection converts it to and from Windows-1252 at the wire.
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Timestamp>;

inline bool isNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Conversions in the manner of the ERP's datasets: NULL reads as "" or 0.
std::string asString(const Value& v);
std::int64_t asInt(const Value& v);
double asDouble(const Value& v);
Timestamp asTimestamp(const Value& v);

} // namespace db
