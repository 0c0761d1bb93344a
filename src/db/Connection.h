#pragma once

#include "db/Handles.h"
#include "db/ObjetoConexao.h"
#include "db/Value.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
} // namespace Firebird

namespace db {

class PreparedStatement;
class Query;

// Where and as whom to attach. A plain path opens the file through the embedded
// engine; "host:path" (or "host/port:path") goes to a server.
struct ConnectionParams {
    ConnectionParams() = default;
    ConnectionParams(std::string database_, std::string user_, std::string password_)
        : database(std::move(database_)), user(std::move(user_)), password(std::move(password_)) {}

    std::string database;
    std::string user;
    std::string password;
    std::string role;
    int dialect = 1;
    std::string charset = "WIN1252";
    // Seconds a statement waits on a row or table another connection holds before it fails
    // (0: without limit). The ERP's users hold rows for as long as a screen stays open; the
    // console gives up and says so instead of hanging behind them.
    int lockTimeout = esperaBloqueioPadrao;
    static constexpr int esperaBloqueioPadrao = 5;

    // A plain path: the engine runs in this process.
    bool embedded() const { return database.find(':') == std::string::npos; }
};

struct CreateOptions {
    bool forcedWrites = true; // off only for throwaway test databases
    int pageSize = 8192;
};

struct TransactionOptions {
    bool wait = true; // wait on locks, as the ERP's connections do
    // With wait: seconds before a lock still held fails the statement (0 waits on); without a
    // value, the connection's ConnectionParams::lockTimeout.
    std::optional<int> lockTimeout = std::nullopt;
    // Read committed reads the last committed version of a row another transaction is
    // changing; without it, the read waits for that transaction (as some ERP clients run).
    bool recordVersion = true;
};

// One statement seen by an observer: the text as sent and its bound parameters by name.
struct StatementEvent {
    std::string sql;
    std::vector<std::pair<std::string, Value>> params;
};
using StatementObserver = std::function<void(const StatementEvent&)>;

// An attachment to a Firebird database in SQL dialect 1 with the WIN1252 connection
// character set; text is UTF-8 on this side. Holds at most one explicit transaction;
// statements run while none is open commit on their own.
class Connection : public ObjetoConexao {
public:
    Connection();
    explicit Connection(ConnectionParams params);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const ConnectionParams& params() const { return params_; }
    void setParams(ConnectionParams params); // closes first when open

    void open();
    void open(ConnectionParams params) {
        setParams(std::move(params));
        open();
    }
    void close();
    bool connected() const { return attachment_ != nullptr; }
    // Cancels the statement running on this attachment, from any thread: it ends with an error
    // in the thread that runs it. Without one running, nothing happens.
    void cancelOperation();

    // Creates a new dialect-1 database with the WIN1252 default character set and leaves
    // this connection attached to it.
    void createDatabase(ConnectionParams params, CreateOptions options = {});
    void dropDatabase();

    // Explicit transaction (read committed, record versions).
    void startTransaction(TransactionOptions options = {});
    void commit();
    void rollback();
    bool inTransaction() const { return transaction_ != nullptr; }

    // Runs one statement without parameters; returns the rows it changed.
    std::int64_t execute(const std::string& sql);
    // Runs "SELECT <one value> ..." and returns the first column of the first row
    // (NULL when there is no row).
    Value scalar(const std::string& sql);

    // Server facts.
    std::string engineVersion();        // e.g. "3.0.11"
    int engineMajorVersion();           // e.g. 3
    std::string odsVersion();           // e.g. "12.0"
    static std::string clientVersion(); // e.g. "3.0"
    int dialect() const { return params_.dialect; }

    // Statement observers (tests, --trace-sql). Returns a handle for removeObserver.
    int addObserver(StatementObserver observer);
    void removeObserver(int handle);
    void notifyObservers(const StatementEvent& event) const;

    // Prepared statements are kept per text and lent to queries; DDL through this
    // connection empties the cache (it may change what the statements describe).
    std::shared_ptr<PreparedStatement> acquireStatement(const std::string& sql, Firebird::ITransaction* tra);
    void releaseStatement(std::shared_ptr<PreparedStatement> statement);
    void clearStatementCache();

    // For the layer's own use.
    Firebird::IAttachment* attachment() const { return attachment_.get(); }
    Firebird::ITransaction* transaction() const { return transaction_.get(); }
    fb::Ref<Firebird::ITransaction> beginTransaction(TransactionOptions options = {});
    void queryOpened(Query* query) { openQueries_.insert(query); }
    void queryClosed(Query* query) { openQueries_.erase(query); }

private:
    void attach(bool create, const CreateOptions& options);
    void ensureOpen() const;
    void releaseEverything();

    ConnectionParams params_;
    fb::Ref<Firebird::IAttachment> attachment_;
    fb::Ref<Firebird::ITransaction> transaction_;
    std::optional<std::string> engineVersion_;
    std::map<int, StatementObserver> observers_;
    int nextObserver_ = 1;
    std::list<std::shared_ptr<PreparedStatement>> idle_; // most recently used first
    std::vector<std::weak_ptr<PreparedStatement>> statements_;
    std::set<Query*> openQueries_;
};

// Writes a value into statement text as a string literal: single quotes, inner quotes doubled.
std::string quote(std::string_view text);

} // namespace db
