#pragma once

#include "db/Connection.h"
#include "db/Handles.h"
#include "db/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Firebird {
class IResultSet;
class IMessageMetadata;
class ITransaction;
} // namespace Firebird

namespace db {

class PreparedStatement;
namespace detail {
class InputMessage;
}

// One field of the current row.
struct Field {
    std::string name;
    Value value;

    bool isNull() const { return db::isNull(value); }
    std::string asString() const { return db::asString(value); }
    std::int64_t asInt() const { return db::asInt(value); }
    double asDouble() const { return db::asDouble(value); }
    Timestamp asTimestamp() const { return db::asTimestamp(value); }
};

// One named parameter; assignment binds a value.
class Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const Value& value() const { return value_; }
    Param& operator=(Value v) {
        value_ = std::move(v);
        return *this;
    }
    // Each kind spelt out, so that 2.5 never binds as the integer 2.
    Param& operator=(const char* text) { return *this = Value(std::string(text)); }
    Param& operator=(std::string text) { return *this = Value(std::move(text)); }
    Param& operator=(int i) { return *this = Value(static_cast<std::int64_t>(i)); }
    Param& operator=(long i) { return *this = Value(static_cast<std::int64_t>(i)); }
    Param& operator=(long long i) { return *this = Value(static_cast<std::int64_t>(i)); }
    Param& operator=(double d) { return *this = Value(d); }
    Param& operator=(const Timestamp& t) { return *this = Value(t); }
    void clear() { value_ = std::monostate{}; }

private:
    std::string name_;
    Value value_;
};

// One statement over a connection, in the manner of the ERP's query components: text in
// lines, named parameters, open/next/eof over a forward-only cursor, execute with rows
// affected. Without an explicit transaction on the connection, a cursor reads in a
// transaction of its own that ends with close(), and execute() commits at once.
class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Connection& connection() const { return connection_; }

    // Statement text. addLine joins lines with CR LF, as the ERP's string lists do;
    // setSql takes the text exactly as given.
    void setSql(std::string text);
    void addLine(std::string_view line);
    void clearSql();
    const std::string& sql() const { return text_; }

    // Named parameters (":NAME") are parsed unless switched off, as procedure and
    // trigger bodies need.
    void setParamCheck(bool on);
    bool paramCheck() const { return paramCheck_; }

    // How the transaction of its own that a statement runs in (when the connection has none
    // open) treats a row another transaction holds: wait for it (the default), or fail at once.
    void setImplicitTransaction(TransactionOptions options) { implicitOptions_ = options; }
    Param& param(std::string_view name);
    bool hasParam(std::string_view name) const;
    const std::vector<Param>& params() const { return params_; }

    void open();
    void reopen() {
        close();
        open();
    }
    void close();
    bool active() const { return active_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return !active_ || (eof_ && rowNumber_ == 0); }
    void next();
    void first(); // a forward-only cursor goes back by running the statement again

    int fieldCount() const { return static_cast<int>(row_.size()); }
    const Field& field(int index) const;
    const Field& field(std::string_view name) const;
    const Field* findField(std::string_view name) const;

    // Runs a statement that returns no cursor; returns the rows it changed.
    std::int64_t execute();
    std::int64_t rowsAffected() const { return rowsAffected_; }

private:
    void prepare(Firebird::ITransaction* tra);
    void releaseStatement();
    detail::InputMessage buildInput(Firebird::ITransaction* tra);
    void notify() const;
    void fetch();
    void decodeRow(Firebird::ITransaction* tra);
    Firebird::ITransaction* transactionForUse(bool& implicit);
    void endImplicit(bool success);

    Connection& connection_;
    std::string text_;
    bool paramCheck_ = true;
    TransactionOptions implicitOptions_;
    std::string parsedText_;
    std::vector<std::string> markerNames_;
    std::vector<Param> params_;

    std::shared_ptr<PreparedStatement> statement_;
    fb::Ref<Firebird::IResultSet> cursor_;
    // A statement run while the connection has no transaction gets one of its own, committed
    // when the statement (or its cursor) ends.
    fb::Ref<Firebird::ITransaction> implicitTransaction_;
    Firebird::ITransaction* cursorTransaction_ = nullptr; // not owned
    std::vector<unsigned char> outBuffer_;
    std::vector<Field> row_;
    bool active_ = false;
    bool eof_ = true;
    bool singleRow_ = false;
    std::int64_t rowNumber_ = 0;
    std::int64_t rowsAffected_ = 0;
};

} // namespace db
