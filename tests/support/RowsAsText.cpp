/*
 * Runs one SQL statement and flattens its result into one text line per row, so tests can compare
 * tables as lists of strings.
 */
#include "support/RowsAsText.h"

#include "base/Texto.h"
#include "db/Query.h"

namespace testsupport {

std::vector<std::string> rowsAsText(db::Connection& connection, const std::string& sql) {
    db::Query query(connection);
    query.setParamCheck(false);
    query.setSql(sql);
    std::vector<std::string> rows;
    for (query.open(); !query.eof(); query.next()) {
        std::string row;
        // A "|" goes before every field but the first; for example, 1, NULL and " x " give
        // "1|<null>|x".
        for (int i = 0; i < query.fieldCount(); ++i)
            row += (i ? "|" : "") +
                   (query.field(i).isNull() ? std::string("<null>") : base::apara(query.field(i).asString()));
        rows.push_back(row);
    }
    return rows;
}

} // namespace testsupport
