/*
 * Rewrites named parameters as positional markers in one left-to-right pass, copying string
 * literals and comments unchanged so a colon inside them is never taken for a parameter.
 */
#include "db/ParamParser.h"

#include <cctype>

namespace db {
namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

} // namespace

ParsedStatement parseNamedParams(std::string_view sql) {
    ParsedStatement out;
    out.text.reserve(sql.size());
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        char c = sql[i];
        // A doubled quote stays inside the literal; without a closing quote the literal runs to
        // the end of the text.
        if (c == '\'' || c == '"') {
            // A literal runs to the next lone quote of its kind; doubled quotes stay inside.
            std::size_t j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            std::size_t end = j < n ? j + 1 : n;
            out.text.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // A line comment is copied up to, but not including, its newline.
            std::size_t end = sql.find('\n', i);
            end = end == std::string_view::npos ? n : end;
            out.text.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            std::size_t end = sql.find("*/", i + 2);
            // An unclosed block comment runs to the end.
            end = end == std::string_view::npos ? n : end + 2;
            out.text.append(sql.substr(i, end - i));
            i = end;
        } else if (c == ':' && i + 1 < n && isNameChar(sql[i + 1])) {
            std::size_t j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            std::string name(sql.substr(i + 1, j - i - 1));
            for (char& ch : name)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            out.names.push_back(std::move(name));
            out.text.push_back('?');
            i = j;
        } else {
            out.text.push_back(c);
            ++i;
        }
    }
    return out;
}

} // namespace db
