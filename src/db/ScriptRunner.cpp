/*
 * Splits an isql-style script into statements and runs them in order. splitScript copies the
 * script into the current statement, taking literals and comments whole so a terminator inside
 * them never splits it. At each terminator, finish strips leading comments and then changes the
 * terminator, drops a SET command or keeps the statement. runScript executes each kept statement
 * through a Query, turning COMMIT and ROLLBACK into connection calls that start a new transaction
 * at once.
 */
#include "db/ScriptRunner.h"

#include "base/Texto.h"
#include "db/Error.h"
#include "db/Query.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace db {
namespace {

// Text of a statement without leading comments, for recognising SET commands.
std::string withoutLeadingComments(std::string_view s) {
    for (;;) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        if (s.starts_with("--")) {
            auto nl = s.find('\n');
            s.remove_prefix(nl == std::string_view::npos ? s.size() : nl + 1);
        } else if (s.starts_with("/*")) {
            auto end = s.find("*/");
            s.remove_prefix(end == std::string_view::npos ? s.size() : end + 2);
        } else {
            return base::apara(s);
        }
    }
}

} // namespace

std::vector<std::string> splitScript(std::string_view script) {
    std::vector<std::string> out;
    std::string term = ";";
    std::string current;
    std::size_t i = 0;
    const std::size_t n = script.size();

    auto finish = [&]() {
        std::string stmt = withoutLeadingComments(current);
        current.clear();
        if (stmt.empty())
            return;
        // Upper-cased so the SET checks ignore case; 40 characters cover the longest prefix
        // tested.
        std::string head = base::maiusculas(stmt.substr(0, std::min<std::size_t>(stmt.size(), 40)));
        if (head.starts_with("SET TERM")) {
            // "SET TERM ^ ;" ends at ";", leaving "SET TERM ^ ", so the terminator becomes what
            // base::apara makes of the text after the 8 characters.
            term = base::apara(stmt.substr(8));
            return;
        }
        // SET AUTODDL is dropped here too; none of these reach the server.
        if (head.starts_with("SET SQL DIALECT") || head.starts_with("SET NAMES") ||
            head.starts_with("SET AUTODDL"))
            return;
        out.push_back(std::move(stmt));
    };

    while (i < n) {
        char c = script[i];
        if (c == '\'' || c == '"') {
            std::size_t j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    // A doubled quote stays inside: 'it''s' is one literal.
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed literal runs to the end of the script.
            std::size_t end = j < n ? j + 1 : n;
            current.append(script.substr(i, end - i));
            i = end;
        } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
            std::size_t end = script.find('\n', i);
            end = end == std::string_view::npos ? n : end;
            current.append(script.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            std::size_t end = script.find("*/", i + 2);
            end = end == std::string_view::npos ? n : end + 2;
            current.append(script.substr(i, end - i));
            i = end;
        } else if (script.substr(i, term.size()) == term) {
            finish();
            i += term.size();
        } else {
            current.push_back(c);
            ++i;
        }
    }
    // Text after the last terminator still becomes a statement.
    finish();
    return out;
}

void runScript(Connection& connection, std::string_view script) {
    auto statements = splitScript(script);
    // A transaction the caller already opened is joined and left open at the end.
    bool ownTransaction = !connection.inTransaction();
    if (ownTransaction)
        connection.startTransaction();
    std::size_t index = 0;
    try {
        for (const auto& stmt : statements) {
            ++index;
            // Only the first 8 characters are tested: "COMMIT WORK" matches through "COMMIT ", and
            // any statement starting ROLLBACK counts as one.
            std::string head = base::maiusculas(stmt.substr(0, 8));
            if (head == "COMMIT" || head.starts_with("COMMIT ") || head.starts_with("COMMIT\n")) {
                connection.commit();
                // A new transaction starts at once so later statements still run in an explicit
                // one.
                connection.startTransaction();
                continue;
            }
            if (head == "ROLLBACK") {
                connection.rollback();
                connection.startTransaction();
                continue;
            }
            Query q(connection);
            // Off, so colons in procedure and trigger bodies are not taken as markers.
            q.setParamCheck(false);
            q.setSql(stmt);
            q.execute();
        }
        if (ownTransaction)
            connection.commit();
    } catch (const Error& e) {
        if (connection.inTransaction())
            connection.rollback();
        // index is the failing statement's 1-based position, COMMIT and ROLLBACK included; the
        // third failing gives "Instrução 3" and its first 200 characters.
        std::string excerpt = index ? statements[index - 1].substr(0, 200) : std::string{};
        throw Error(fmt::format("{}\nInstrução {} do script:\n{}", e.what(), index, excerpt), e.codes(),
                    e.sqlCode());
    }
}

} // namespace db
