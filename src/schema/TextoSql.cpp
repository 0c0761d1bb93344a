/*
 * Wraps text as a double-quoted literal, doubling each inner quote: ab"c becomes "ab""c".
 */
#include "schema/TextoSql.h"

namespace schema {

std::string entreAspasDuplas(std::string_view texto) {
    std::string out = "\"";
    for (char c : texto) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

} // namespace schema
