/*
 * Runs one SQL statement over a Firebird connection. setSql parses named markers into parsedText_
 * and markerNames_, prepare borrows a server statement from the connection, buildInput encodes the
 * bound Param values in marker order, and open or execute runs it. A cursor from open stays active
 * until close, and each fetch decodes the shared outBuffer_ into row_. When the connection has no
 * transaction, transactionForUse starts one in implicitTransaction_, and endImplicit commits or
 * rolls it back when the cursor closes or execute ends.
 */
#include "db/Query.h"

#include "base/Texto.h"
#include "db/Error.h"
#include "db/FirebirdApi.h"
#include "db/Message.h"
#include "db/ParamParser.h"
#include "db/PreparedStatement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <ibase.h>

namespace db {
namespace {


} // namespace

Query::Query(Connection& connection) : connection_(connection) {}

// close can fail on the server and a destructor must not throw, so its errors are dropped; the
// statement still goes back to the connection afterwards.
Query::~Query() {
    try {
        close();
    } catch (...) {
    }
    releaseStatement();
}

void Query::setSql(std::string text) {
    // Unchanged text returns at once, so the prepared statement and the open cursor are kept.
    if (text == text_)
        return;
    close();
    releaseStatement();
    text_ = std::move(text);
    // The old parameters are set aside so that a name still present in the new text keeps its
    // bound value.
    std::vector<Param> old = std::move(params_);
    params_.clear();
    markerNames_.clear();
    if (paramCheck_) {
        auto parsed = parseNamedParams(text_);
        parsedText_ = std::move(parsed.text);
        markerNames_ = std::move(parsed.names);
        // A marker used twice (":A ... :A") gives one Param, while markerNames_ keeps both
        // positions.
        for (const auto& name : markerNames_) {
            if (std::none_of(params_.begin(), params_.end(),
                             [&](const Param& p) { return p.name() == name; }))
                params_.emplace_back(name);
        }
        // Values bound before the text was completed survive, as they do in the ERP's queries.
        for (auto& p : params_)
            for (const auto& o : old)
                if (o.name() == p.name())
                    p = o.value();
    } else {
        // With checking off, no Param exists, so buildInput sends every input marker as an empty
        // Value.
        parsedText_ = text_;
    }
}

// The whole text goes through setSql, so markers are parsed again and any prepared statement is
// released.
void Query::addLine(std::string_view line) {
    std::string text = text_;
    if (!text.empty())
        text += "\r\n";
    text.append(line);
    setSql(std::move(text));
}

void Query::clearSql() {
    setSql({});
}

void Query::setParamCheck(bool on) {
    if (on == paramCheck_)
        return;
    paramCheck_ = on;
    // text_ is emptied first so that setSql's equality shortcut cannot skip parsing under the new
    // mode.
    std::string text = std::move(text_);
    text_.clear();
    releaseStatement();
    setSql(std::move(text));
}

Param& Query::param(std::string_view name) {
    for (auto& p : params_)
        if (base::mesmoTexto(p.name(), name))
            return p;
    // An unknown name raises instead of adding a parameter.
    throw Error(fmt::format("Parâmetro '{}' não encontrado", name));
}

bool Query::hasParam(std::string_view name) const {
    return std::any_of(params_.begin(), params_.end(),
                       [&](const Param& p) { return base::mesmoTexto(p.name(), name); });
}

void Query::releaseStatement() {
    if (statement_) {
        // The statement goes back to the connection rather than being freed here.
        connection_.releaseStatement(std::move(statement_));
        statement_.reset();
    }
}

void Query::prepare(Firebird::ITransaction* tra) {
    // A statement whose server side was freed stays as an empty shell (see
    // PreparedStatement::free), so it is dropped and acquired again.
    if (statement_ && !statement_->valid())
        statement_.reset();
    if (!statement_)
        statement_ = connection_.acquireStatement(parsedText_, tra);
}

Firebird::ITransaction* Query::transactionForUse(bool& implicit) {
    if (auto* tra = connection_.transaction()) {
        implicit = false;
        return tra;
    }
    implicit = true;
    implicitTransaction_ = connection_.beginTransaction(implicitOptions_);
    return implicitTransaction_.get();
}

void Query::endImplicit(bool success) {
    if (!implicitTransaction_)
        return;
    // Moved out first, so the member is already empty if commit throws and a later close finds
    // nothing to end.
    fb::Ref<Firebird::ITransaction> tra = std::move(implicitTransaction_);
    fb::Status st;
    try {
        if (success)
            fb::closeWith(tra, [&](auto* t) { t->commit(&st); });
        else
            fb::closeWith(tra, [&](auto* t) { t->rollback(&st); });
    } catch (const Firebird::FbException& e) {
        // After a failed commit or rollback, one more rollback is tried so the transaction does
        // not stay open; its own failure is ignored.
        try {
            fb::closeWith(tra, [&](auto* t) { t->rollback(&st); });
        } catch (const Firebird::FbException&) {
            // lost with the server: its owner lets it go
        }
        // Only a failed commit is raised; a failed rollback is not.
        if (success)
            fb::raise(e);
    }
}

detail::InputMessage Query::buildInput(Firebird::ITransaction* tra) {
    unsigned count = statement_->inputCount();
    if (count == 0)
        return {};
    if (paramCheck_ && markerNames_.size() != count)
        throw Error("Número de parâmetros não confere com a instrução.");
    // Static, so the pointers stay valid until encodeInput runs; a marker whose name matches no
    // Param gets this empty Value.
    static const Value null;
    std::vector<const Value*> values(count, &null);
    if (paramCheck_)
        for (unsigned i = 0; i < count; ++i)
            for (const auto& p : params_)
                if (p.name() == markerNames_[i])
                    values[i] = &p.value();
    return detail::encodeInput(connection_.attachment(), tra, statement_->input(), values);
}

// Observers get the text as written, markers included, not parsedText_.
void Query::notify() const {
    StatementEvent event;
    event.sql = text_;
    if (paramCheck_)
        for (const auto& p : params_)
            event.params.emplace_back(p.name(), p.value());
    connection_.notifyObservers(event);
}

void Query::open() {
    if (active_)
        return;
    bool implicit = false;
    Firebird::ITransaction* tra = transactionForUse(implicit);
    fb::Status st;
    try {
        notify(); // before preparing: a statement the server refuses is still seen
        prepare(tra);
        // Only a result set passes: a SELECT, or a statement with output columns such as EXECUTE
        // PROCEDURE.
        if (!statement_->isSelect() && statement_->columns().empty())
            throw Error("A instrução não retorna um conjunto de registros.");
        auto input = buildInput(tra);
        // Zero-filled buffer the size of the output message; row_ gets one named Field per column,
        // valueless until decodeRow.
        outBuffer_.assign(statement_->outputLength(), 0);
        row_.clear();
        for (const auto& c : statement_->columns())
            row_.push_back(Field{c.name, {}});
        if (statement_->isSelect()) {
            cursor_.reset(statement_->statement()->openCursor(&st, tra, input.metadata(), input.data(),
                                                              statement_->output(), 0));
            singleRow_ = false;
        } else {
            // EXECUTE PROCEDURE with outputs: one row.
            statement_->statement()->execute(&st, tra, input.metadata(), input.data(), statement_->output(),
                                             outBuffer_.data());
            singleRow_ = true;
        }
        // Kept so that fetch decodes later rows in the transaction the cursor was opened in.
        cursorTransaction_ = tra;
        active_ = true;
        rowNumber_ = 0;
        connection_.queryOpened(this);
        // execute already wrote the procedure's single row into outBuffer_; eof_ stays false until
        // next.
        if (singleRow_) {
            eof_ = false;
            decodeRow(tra);
        } else {
            fetch();
        }
    } catch (const Firebird::FbException& e) {
        // Errors from close are swallowed so that the original error is the one that goes on.
        try {
            close();
        } catch (...) {
        }
        endImplicit(false);
        fb::raise(e);
    } catch (...) {
        try {
            close();
        } catch (...) {
        }
        endImplicit(false);
        throw;
    }
}

void Query::fetch() {
    fb::Status st;
    try {
        int rc = cursor_->fetchNext(&st, outBuffer_.data());
        // Any result other than RESULT_OK ends the rows; row_ then keeps the last row's values.
        eof_ = rc != Firebird::IStatus::RESULT_OK;
        if (!eof_)
            decodeRow(cursorTransaction_);
    } catch (const Firebird::FbException& e) {
        // A failed fetch marks the end so that next stops calling fetchNext.
        eof_ = true;
        fb::raise(e);
    }
}

void Query::decodeRow(Firebird::ITransaction* tra) {
    detail::decodeRow(connection_.attachment(), tra, statement_->columns(), outBuffer_.data(), row_);
}

void Query::next() {
    if (!active_ || eof_)
        return;
    // isEmpty relies on this count: eof with rowNumber_ 0 means no row was ever read.
    ++rowNumber_;
    if (singleRow_)
        eof_ = true;
    else
        fetch();
}

void Query::first() {
    // Still on the first row: nothing to do. After one next (rowNumber_ 1) the statement runs
    // again with the current parameters.
    if (active_ && rowNumber_ == 0)
        return;
    reopen();
}

void Query::close() {
    // Nothing open means no work, so the destructor and setSql may call it freely.
    if (!active_ && !cursor_ && !implicitTransaction_)
        return;
    bool ok = true;
    if (cursor_) {
        fb::Status st;
        try {
            // A failing cursor close sets ok to false, so the implicit transaction is rolled back,
            // not committed.
            fb::closeWith(cursor_, [&](auto* c) { c->close(&st); });
        } catch (const Firebird::FbException&) {
            cursor_.reset();
            ok = false;
        }
    }
    active_ = false;
    eof_ = true;
    cursorTransaction_ = nullptr;
    connection_.queryClosed(this);
    endImplicit(ok);
}

const Field& Query::field(int index) const {
    // Negative and too-large indexes raise rather than read past row_.
    if (index < 0 || index >= fieldCount())
        throw Error(fmt::format("Campo de índice {} não existe", index));
    return row_[static_cast<std::size_t>(index)];
}

const Field* Query::findField(std::string_view name) const {
    // When names repeat, the first column wins.
    for (const auto& f : row_)
        if (base::mesmoTexto(f.name, name))
            return &f;
    return nullptr;
}

const Field& Query::field(std::string_view name) const {
    if (auto* f = findField(name))
        return *f;
    throw Error(fmt::format("Campo '{}' não encontrado", name));
}

std::int64_t Query::execute() {
    // Any open cursor and its implicit transaction end before this statement runs.
    close();
    bool implicit = false;
    Firebird::ITransaction* tra = transactionForUse(implicit);
    fb::Status st;
    try {
        notify(); // before preparing: a statement the server refuses is still seen
        prepare(tra);
        if (statement_->isDdl()) {
            // Cached statements hold the objects they name; DDL on them would be refused
            // as "object in use".
            connection_.clearStatementCache();
        }
        auto input = buildInput(tra);
        std::vector<unsigned char> out(statement_->outputLength());
        // EXECUTE PROCEDURE with outputs needs a buffer to write to; the values in out are not
        // read.
        bool hasOutput = !statement_->isSelect() && !statement_->columns().empty();
        if (statement_->isSelect()) {
            // A SELECT given to execute is opened and closed with no row read, and reports 0 rows.
            fb::Ref<Firebird::IResultSet> cursor(statement_->statement()->openCursor(
                &st, tra, input.metadata(), input.data(), statement_->output(), 0));
            fb::closeWith(cursor, [&](auto* c) { c->close(&st); });
            rowsAffected_ = 0;
        } else {
            statement_->statement()->execute(&st, tra, input.metadata(), input.data(),
                                             hasOutput ? statement_->output() : nullptr,
                                             hasOutput ? out.data() : nullptr);
            rowsAffected_ = static_cast<std::int64_t>(statement_->statement()->getAffectedRecords(&st));
        }
        bool ddl = statement_->isDdl();
        endImplicit(true);
        // After the DDL commits, its statement is released and the cache cleared again, so nothing
        // cached is kept.
        if (ddl) {
            releaseStatement();
            connection_.clearStatementCache();
        }
        return rowsAffected_;
    } catch (const Firebird::FbException& e) {
        endImplicit(false);
        fb::raise(e);
    } catch (...) {
        endImplicit(false);
        throw;
    }
}

} // namespace db
