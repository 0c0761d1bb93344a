#include "db/Connection.h"

#include "db/Error.h"
#include "db/FirebirdApi.h"
#include "db/PreparedStatement.h"
#include "db/Query.h"

#include <fmt/format.h>
#include <ibase.h>

#include <clocale>
#include <langinfo.h>
#include <mutex>
#include <string_view>

namespace db {
namespace {

constexpr std::size_t kIdleStatementLimit = 64;

// Reads one integer item of an info response (item, 2-byte length, little-endian value).
int infoInt(const unsigned char* buffer, std::size_t size, unsigned char item) {
    const unsigned char* p = buffer;
    const unsigned char* end = buffer + size;
    while (p < end && *p != isc_info_end) {
        unsigned char tag = *p++;
        if (p + 2 > end)
            break;
        int len = isc_vax_integer(reinterpret_cast<const ISC_SCHAR*>(p), 2);
        p += 2;
        if (tag == item)
            return isc_vax_integer(reinterpret_cast<const ISC_SCHAR*>(p), static_cast<short>(len));
        p += len;
    }
    return -1;
}

// The engine turns the UTF-8 names of a request (the file's path above all) into the process's
// character set, which stays ASCII until a locale is set: an accent in a folder name then fails
// as "Cannot transliterate character between character sets", on the embedded engine and on
// the way to a server alike. Texts are UTF-8 throughout the program, so its character type
// follows them.
void caracteresEmUtf8() {
    static std::once_flag feito;
    std::call_once(feito, [] {
        const auto utf8 = [] { return std::string_view(::nl_langinfo(CODESET)) == "UTF-8"; };
        if (utf8())
            return;
        for (const char* nome : {"", "C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (std::setlocale(LC_CTYPE, nome) && utf8())
                return;
        std::setlocale(LC_CTYPE, "C"); // none at hand: plain paths still open
    });
}

} // namespace

Connection::Connection() = default;

Connection::Connection(ConnectionParams params) : params_(std::move(params)) {}

Connection::~Connection() {
    try {
        close();
    } catch (...) {
        // A destructor has no one to tell; the attachment dies with the process anyway.
    }
}

void Connection::setParams(ConnectionParams params) {
    close();
    params_ = std::move(params);
}

void Connection::open() {
    if (!connected())
        attach(false, {});
}

void Connection::createDatabase(ConnectionParams params, CreateOptions options) {
    setParams(std::move(params));
    attach(true, options);
}

void Connection::attach(bool create, const CreateOptions& options) {
    fb::Status st;
    // Both live until the failure is read: what the server said may still point into them.
    fb::Disposable<Firebird::IXpbBuilder> dpb;
    fb::Ref<Firebird::IProvider> provider;
    caracteresEmUtf8();
    try {
        dpb.reset(fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0));
        // The strings of the request (path, user, password, role) go as UTF-8, which the
        // engine takes whatever the process locale; otherwise an accent in a user name is
        // refused as a "bad international character".
        dpb->insertTag(&st, isc_dpb_utf8_filename);
        if (!params_.user.empty())
            dpb->insertString(&st, isc_dpb_user_name, params_.user.c_str());
        if (!params_.password.empty())
            dpb->insertString(&st, isc_dpb_password, params_.password.c_str());
        if (!params_.role.empty())
            dpb->insertString(&st, isc_dpb_sql_role_name, params_.role.c_str());
        dpb->insertString(&st, isc_dpb_lc_ctype, params_.charset.c_str());
        dpb->insertInt(&st, isc_dpb_sql_dialect, params_.dialect);
        // The embedded engine collects garbage in the reader that meets it, as Classic does.
        // Its default, a background collector beside the readers, makes the first scan after a
        // mass delete about ten times as slow as the delete: the two fight over the same pages.
        if (params_.embedded())
            dpb->insertString(&st, isc_dpb_config, "GCPolicy = cooperative");
        if (create) {
            dpb->insertString(&st, isc_dpb_set_db_charset, params_.charset.c_str());
            dpb->insertInt(&st, isc_dpb_page_size, options.pageSize);
            dpb->insertInt(&st, isc_dpb_force_write, options.forcedWrites ? 1 : 0);
        }
        provider.reset(fb::master()->getDispatcher());
        const auto* buffer = dpb->getBuffer(&st);
        unsigned length = dpb->getBufferLength(&st);
        attachment_.reset(create ? provider->createDatabase(&st, params_.database.c_str(), length, buffer)
                                 : provider->attachDatabase(&st, params_.database.c_str(), length, buffer));
    } catch (const Firebird::FbException& e) {
        fb::raise(e);
    }
    engineVersion_.reset();
}

// Open cursors and their own transactions go first, then the explicit transaction, then
// every statement: the server refuses to detach or drop with transactions open.
void Connection::releaseEverything() {
    for (Query* q : std::set<Query*>(openQueries_))
        q->close();
    if (transaction_) {
        try {
            rollback();
        } catch (const Error&) {
        }
    }
    idle_.clear();
    for (auto& weak : statements_)
        if (auto s = weak.lock())
            s->free();
    statements_.clear();
}

void Connection::close() {
    if (!attachment_)
        return;
    releaseEverything();
    fb::Status st;
    try {
        fb::closeWith(attachment_, [&](auto* a) { a->detach(&st); });
    } catch (const Firebird::FbException&) {
        attachment_.reset(); // a lost attachment: let it go
    }
    engineVersion_.reset();
}

void Connection::cancelOperation() {
    if (!attachment_)
        return;
    fb::Status st;
    try {
        attachment_->cancelOperation(&st, fb_cancel_raise);
    } catch (const Firebird::FbException&) {
        // Nothing was running, or the attachment is going: nothing to cancel.
    }
}

void Connection::dropDatabase() {
    ensureOpen();
    releaseEverything();
    fb::Status st;
    try {
        fb::closeWith(attachment_, [&](auto* a) { a->dropDatabase(&st); });
    } catch (const Firebird::FbException& e) {
        fb::raise(e);
    }
}

void Connection::ensureOpen() const {
    if (!attachment_)
        throw Error("Conexão com o banco de dados não está aberta.");
}

fb::Ref<Firebird::ITransaction> Connection::beginTransaction(TransactionOptions options) {
    ensureOpen();
    fb::Status st;
    fb::Disposable<Firebird::IXpbBuilder> tpb;
    try {
        tpb.reset(fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0));
        tpb->insertTag(&st, isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, options.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        tpb->insertTag(&st, options.wait ? isc_tpb_wait : isc_tpb_nowait);
        const int espera = options.lockTimeout.value_or(params_.lockTimeout);
        if (options.wait && espera > 0)
            tpb->insertInt(&st, isc_tpb_lock_timeout, espera);
        return fb::Ref<Firebird::ITransaction>(
            attachment_->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st)));
    } catch (const Firebird::FbException& e) {
        fb::raise(e);
    }
}

void Connection::startTransaction(TransactionOptions options) {
    if (transaction_)
        throw Error("Já existe uma transação aberta nesta conexão.");
    transaction_ = beginTransaction(options);
}

void Connection::commit() {
    if (!transaction_)
        throw Error("Nenhuma transação aberta nesta conexão.");
    fb::Status st;
    try {
        fb::closeWith(transaction_, [&](auto* t) { t->commit(&st); });
    } catch (const Firebird::FbException& e) {
        fb::raise(e);
    }
}

void Connection::rollback() {
    if (!transaction_)
        throw Error("Nenhuma transação aberta nesta conexão.");
    fb::Status st;
    try {
        fb::closeWith(transaction_, [&](auto* t) { t->rollback(&st); });
    } catch (const Firebird::FbException& e) {
        // A transaction the server already lost cannot be rolled back; let it go.
        transaction_.reset();
        fb::raise(e);
    }
}

std::int64_t Connection::execute(const std::string& sql) {
    Query q(*this);
    q.setParamCheck(false);
    q.setSql(sql);
    return q.execute();
}

Value Connection::scalar(const std::string& sql) {
    Query q(*this);
    q.setParamCheck(false);
    q.setSql(sql);
    q.open();
    if (q.eof() || q.fieldCount() == 0)
        return {};
    return q.field(0).value;
}

std::string Connection::engineVersion() {
    if (!engineVersion_)
        engineVersion_ =
            asString(scalar("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"));
    return *engineVersion_;
}

int Connection::engineMajorVersion() {
    auto v = engineVersion();
    return v.empty() ? 0 : std::atoi(v.c_str());
}

std::string Connection::odsVersion() {
    ensureOpen();
    const unsigned char items[] = {isc_info_ods_version, isc_info_ods_minor_version, isc_info_end};
    unsigned char buffer[64] = {};
    fb::Status st;
    try {
        attachment_->getInfo(&st, sizeof items, items, sizeof buffer, buffer);
    } catch (const Firebird::FbException& e) {
        fb::raise(e);
    }
    return fmt::format("{}.{}", infoInt(buffer, sizeof buffer, isc_info_ods_version),
                       infoInt(buffer, sizeof buffer, isc_info_ods_minor_version));
}

std::string Connection::clientVersion() {
    unsigned v = fb::util()->getClientVersion();
    return fmt::format("{}.{}", v >> 8, v & 0xFF);
}

int Connection::addObserver(StatementObserver observer) {
    int handle = nextObserver_++;
    observers_.emplace(handle, std::move(observer));
    return handle;
}

void Connection::removeObserver(int handle) {
    observers_.erase(handle);
}

void Connection::notifyObservers(const StatementEvent& event) const {
    for (const auto& [handle, observer] : observers_)
        observer(event);
}

std::shared_ptr<PreparedStatement> Connection::acquireStatement(const std::string& sql,
                                                                Firebird::ITransaction* tra) {
    ensureOpen();
    for (auto it = idle_.begin(); it != idle_.end(); ++it) {
        if ((*it)->text() == sql && (*it)->valid()) {
            auto s = *it;
            idle_.erase(it);
            return s;
        }
    }
    fb::Status st;
    std::string wire = fb::toWire(sql);
    try {
        fb::Ref<Firebird::IStatement> stmt(attachment_->prepare(&st, tra, static_cast<unsigned>(wire.size()), wire.c_str(),
                                          static_cast<unsigned>(params_.dialect),
                                          Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        auto s = std::make_shared<PreparedStatement>(sql, std::move(stmt));
        std::erase_if(statements_, [](const auto& w) { return w.expired(); });
        statements_.push_back(s);
        return s;
    } catch (const Firebird::FbException& e) {
        fb::raise(e);
    }
}

void Connection::releaseStatement(std::shared_ptr<PreparedStatement> statement) {
    if (!statement || !statement->valid() || !attachment_)
        return;
    if (statement->isDdl()) {
        statement->free();
        return;
    }
    idle_.push_front(std::move(statement));
    while (idle_.size() > kIdleStatementLimit)
        idle_.pop_back();
}

void Connection::clearStatementCache() {
    idle_.clear();
}

std::string quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    for (char c : text) {
        if (c == '\'')
            out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

} // namespace db
