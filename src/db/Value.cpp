/*
 * Converts between Value alternatives and text the way the ERP's datasets do, and formats
 * Timestamps for display and for SQL. Text is trimmed of blanks and tabs before parsing, a comma
 * counts as a decimal point, and dates are read as dd/mm/yyyy or yyyy-mm-dd with an optional time.
 * Text that does not parse throws db::Error through conversionFailed. NULL reads as "", 0 or the
 * default Timestamp, and a Timestamp asked for as a number throws.
 */
#include "db/Value.h"

#include "db/Error.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace db {

Timestamp Timestamp::now() {
    using namespace std::chrono;
    auto tp = system_clock::now();
    std::time_t t = system_clock::to_time_t(tp);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Microseconds within the current second, divided by 100, give the fraction in 1/10000 s:
    // 0.123456 s becomes 1234.
    auto tenths = duration_cast<microseconds>(tp.time_since_epoch()).count() % 1000000 / 100;
    return {tm.tm_year + 1900, tm.tm_mon + 1,           tm.tm_mday, tm.tm_hour, tm.tm_min,
            tm.tm_sec,         static_cast<int>(tenths)};
}

std::string Timestamp::toString() const {
    auto text = fmt::format("{:02}/{:02}/{:04}", day, month, year);
    // Midnight prints the date alone, and the fraction never prints: 05/03/2024 00:00:00 gives
    // "05/03/2024".
    if (hour || minute || second)
        text += fmt::format(" {:02}:{:02}:{:02}", hour, minute, second);
    return text;
}

std::string Timestamp::toSqlLiteral() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

namespace {

std::string formatDouble(double d) {
    // Whole finite values below 1e15 print without a decimal part: 3.0 gives "3", while 2.5 stays
    // "2.5".
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return fmt::format("{}", static_cast<std::int64_t>(d));
    return fmt::format("{}", d);
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

[[noreturn]] void conversionFailed(const std::string& text, const char* kind) {
    throw Error(fmt::format("'{}' não é um valor {} válido", text, kind));
}

} // namespace

std::string asString(const Value& v) {
    struct {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return formatDouble(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Timestamp& t) const { return t.toString(); }
    } visitor;
    return std::visit(visitor, v);
}

std::int64_t asInt(const Value& v) {
    if (auto i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto d = std::get_if<double>(&v))
        return static_cast<std::int64_t>(std::llround(*d));
    if (auto s = std::get_if<std::string>(&v)) {
        auto t = trimmed(*s);
        std::int64_t out = 0;
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        // The whole trimmed text must be the number: " 42 " gives 42, while "42a" or a blank text
        // throws.
        if (t.empty() || ec != std::errc() || p != t.data() + t.size())
            conversionFailed(*s, "inteiro");
        return out;
    }
    if (std::holds_alternative<Timestamp>(v))
        conversionFailed(asString(v), "inteiro");
    return 0;
}

double asDouble(const Value& v) {
    if (auto d = std::get_if<double>(&v))
        return *d;
    if (auto i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (auto s = std::get_if<std::string>(&v)) {
        std::string t(trimmed(*s));
        // A decimal comma is read as a point, so "1,5" gives 1.5.
        for (char& c : t)
            if (c == ',')
                c = '.';
        double out = 0;
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (t.empty() || ec != std::errc() || p != t.data() + t.size())
            conversionFailed(*s, "numérico");
        return out;
    }
    if (std::holds_alternative<Timestamp>(v))
        conversionFailed(asString(v), "numérico");
    return 0;
}

Timestamp asTimestamp(const Value& v) {
    if (auto t = std::get_if<Timestamp>(&v))
        return *t;
    if (auto s = std::get_if<std::string>(&v)) {
        Timestamp t;
        int n = 0;
        // Three fields are enough, so a date without a time passes with the time at 00:00:00.
        // "2024-12-31" stops after its first number here and falls through to the ISO form.
        if (std::sscanf(s->c_str(), "%d/%d/%d %d:%d:%d", &t.day, &t.month, &t.year, &t.hour, &t.minute,
                        &t.second) >= 3)
            return t;
        // The failed attempt may have stored the year in day (2024 in the example above), so
        // starting from the default again keeps that out of the second parse.
        t = {};
        if ((n = std::sscanf(s->c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                             &t.second)) >= 3)
            return t;
        conversionFailed(*s, "de data");
    }
    // NULL gives the default Timestamp, 30/12/1899, while an integer or double throws.
    if (isNull(v))
        return {};
    conversionFailed(asString(v), "de data");
}

} // namespace db
