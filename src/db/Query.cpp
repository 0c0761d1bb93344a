#include "db/Query.h"

#include "db/Error.h"
#include "db/FirebirdApi.h"
#include "db/ParamParser.h"
#include "db/PreparedStatement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <ibase.h>

namespace db {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

ISC_TIMESTAMP encodeTimestamp(const Timestamp& t) {
    ISC_TIMESTAMP ts;
    ts.timestamp_date = fb::util()->encodeDate(t.year, t.month, t.day);
    ts.timestamp_time = fb::util()->encodeTime(t.hour, t.minute, t.second, t.fraction);
    return ts;
}

Timestamp decodeTimestamp(ISC_DATE date, ISC_TIME time) {
    unsigned y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, f = 0;
    fb::util()->decodeDate(date, &y, &m, &d);
    fb::util()->decodeTime(time, &h, &mi, &s, &f);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), static_cast<int>(h),
            static_cast<int>(mi), static_cast<int>(s), static_cast<int>(f)};
}

constexpr unsigned kOctets = 1;

// Text arrives in Windows-1252; OCTETS columns are bytes and stay as they are.
std::string text(const char* data, std::size_t length, unsigned charSet) {
    return charSet == kOctets ? std::string(data, length) : fb::fromWire(data, length);
}

Value scaled(std::int64_t raw, int scale) {
    if (scale == 0)
        return raw;
    return static_cast<double>(raw) * std::pow(10.0, scale);
}

std::string readBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, ISC_QUAD id, bool text) {
    fb::Status st;
    std::string bytes;
    auto* blob = att->openBlob(&st, tra, &id, 0, nullptr);
    try {
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
            if (rc == Firebird::IStatus::RESULT_NO_DATA)
                break;
            bytes.append(chunk, got);
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return text ? fb::fromWire(bytes.data(), bytes.size()) : bytes;
}

ISC_QUAD writeBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const std::string& bytes) {
    fb::Status st;
    ISC_QUAD id{};
    auto* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    try {
        for (std::size_t pos = 0; pos < bytes.size(); pos += 32000) {
            auto n = static_cast<unsigned>(std::min<std::size_t>(32000, bytes.size() - pos));
            blob->putSegment(&st, n, bytes.data() + pos);
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

} // namespace

Query::Query(Connection& connection) : connection_(connection) {}

Query::~Query() {
    try {
        close();
    } catch (...) {
    }
    releaseStatement();
}

void Query::setSql(std::string text) {
    if (text == text_)
        return;
    close();
    releaseStatement();
    text_ = std::move(text);
    std::vector<Param> old = std::move(params_);
    params_.clear();
    markerNames_.clear();
    if (paramCheck_) {
        auto parsed = parseNamedParams(text_);
        parsedText_ = std::move(parsed.text);
        markerNames_ = std::move(parsed.names);
        for (const auto& name : markerNames_) {
            if (std::none_of(params_.begin(), params_.end(), [&](const Param& p) { return p.name() == name; }))
                params_.emplace_back(name);
        }
        // Values bound before the text was completed survive, as they do in the ERP's queries.
        for (auto& p : params_)
            for (const auto& o : old)
                if (o.name() == p.name())
                    p = o.value();
    } else {
        parsedText_ = text_;
    }
}

void Query::addLine(std::string_view line) {
    std::string text = text_;
    if (!text.empty())
        text += "\r\n";
    text.append(line);
    setSql(std::move(text));
}

void Query::clearSql() { setSql({}); }

void Query::setParamCheck(bool on) {
    if (on == paramCheck_)
        return;
    paramCheck_ = on;
    std::string text = std::move(text_);
    text_.clear();
    releaseStatement();
    setSql(std::move(text));
}

Param& Query::param(std::string_view name) {
    for (auto& p : params_)
        if (sameName(p.name(), name))
            return p;
    throw Error(fmt::format("Parâmetro '{}' não encontrado", name));
}

bool Query::hasParam(std::string_view name) const {
    return std::any_of(params_.begin(), params_.end(), [&](const Param& p) { return sameName(p.name(), name); });
}

void Query::releaseStatement() {
    if (statement_) {
        connection_.releaseStatement(std::move(statement_));
        statement_.reset();
    }
}

void Query::prepare(Firebird::ITransaction* tra) {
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
    implicitTransaction_ = connection_.beginTransaction();
    return implicitTransaction_;
}

void Query::endImplicit(bool success) {
    if (!implicitTransaction_)
        return;
    auto* tra = implicitTransaction_;
    implicitTransaction_ = nullptr;
    fb::Status st;
    try {
        if (success)
            tra->commit(&st);
        else
            tra->rollback(&st);
    } catch (const Firebird::FbException& e) {
        try {
            tra->rollback(&st);
        } catch (const Firebird::FbException&) {
            tra->release();
        }
        if (success)
            fb::raise(e);
    }
}

std::vector<unsigned char> Query::buildInput(Firebird::ITransaction* tra, Firebird::IMessageMetadata*& meta) {
    meta = nullptr;
    unsigned count = statement_->inputCount();
    if (count == 0)
        return {};
    if (paramCheck_ && markerNames_.size() != count)
        throw Error("Número de parâmetros não confere com a instrução.");

    fb::Status st;
    Firebird::IMetadataBuilder* builder = statement_->input()->getBuilder(&st);
    std::vector<const Value*> values(count);
    std::vector<std::string> wires(count);
    static const Value null;
    try {
        for (unsigned i = 0; i < count; ++i) {
            const Value* v = &null;
            if (paramCheck_) {
                for (const auto& p : params_)
                    if (p.name() == markerNames_[i])
                        v = &p.value();
            }
            values[i] = v;
            unsigned serverType = statement_->input()->getType(&st, i) & ~1u;
            if (std::holds_alternative<std::monostate>(*v)) {
                builder->setType(&st, i, SQL_VARYING + 1);
                builder->setLength(&st, i, 1);
                builder->setCharSet(&st, i, 0);
            } else if (serverType == SQL_BLOB) {
                wires[i] = std::holds_alternative<std::string>(*v) ? fb::toWire(std::get<std::string>(*v))
                                                                   : fb::toWire(asString(*v));
                builder->setType(&st, i, SQL_BLOB + 1);
                builder->setLength(&st, i, sizeof(ISC_QUAD));
            } else if (std::holds_alternative<std::int64_t>(*v)) {
                builder->setType(&st, i, SQL_INT64 + 1);
                builder->setLength(&st, i, sizeof(ISC_INT64));
            } else if (std::holds_alternative<double>(*v)) {
                builder->setType(&st, i, SQL_DOUBLE + 1);
                builder->setLength(&st, i, sizeof(double));
            } else if (std::holds_alternative<Timestamp>(*v)) {
                builder->setType(&st, i, SQL_TIMESTAMP + 1);
                builder->setLength(&st, i, sizeof(ISC_TIMESTAMP));
            } else {
                wires[i] = fb::toWire(std::get<std::string>(*v));
                builder->setType(&st, i, SQL_VARYING + 1);
                builder->setLength(&st, i, static_cast<unsigned>(std::max<std::size_t>(wires[i].size(), 1)));
                builder->setCharSet(&st, i, 0);
                builder->setSubType(&st, i, 0);
            }
        }
        // Scale last: changing the type may carry the server's scale over.
        for (unsigned i = 0; i < count; ++i)
            builder->setScale(&st, i, 0);
        meta = builder->getMetadata(&st);
        builder->release();
    } catch (const Firebird::FbException& e) {
        builder->release();
        fb::raise(e);
    }

    std::vector<unsigned char> buffer;
    try {
        buffer.assign(meta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < count; ++i) {
            unsigned char* field = buffer.data() + meta->getOffset(&st, i);
            auto* nullFlag = reinterpret_cast<ISC_SHORT*>(buffer.data() + meta->getNullOffset(&st, i));
            const Value& v = *values[i];
            *nullFlag = isNull(v) ? -1 : 0;
            if (isNull(v))
                continue;
            unsigned type = meta->getType(&st, i) & ~1u;
            switch (type) {
            case SQL_BLOB: {
                ISC_QUAD id = writeBlob(connection_.attachment(), tra, wires[i]);
                std::memcpy(field, &id, sizeof id);
                break;
            }
            case SQL_INT64: {
                ISC_INT64 x = std::get<std::int64_t>(v);
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case SQL_DOUBLE: {
                double x = std::get<double>(v);
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP x = encodeTimestamp(std::get<Timestamp>(v));
                std::memcpy(field, &x, sizeof x);
                break;
            }
            default: {
                auto len = static_cast<ISC_USHORT>(wires[i].size());
                std::memcpy(field, &len, sizeof len);
                std::memcpy(field + sizeof len, wires[i].data(), wires[i].size());
            }
            }
        }
    } catch (const Firebird::FbException& e) {
        meta->release();
        meta = nullptr;
        fb::raise(e);
    } catch (...) {
        meta->release();
        meta = nullptr;
        throw;
    }
    return buffer;
}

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
    Firebird::IMessageMetadata* inMeta = nullptr;
    fb::Status st;
    try {
        notify(); // before preparing: a statement the server refuses is still seen
        prepare(tra);
        if (!statement_->isSelect() && statement_->columns().empty())
            throw Error("A instrução não retorna um conjunto de registros.");
        auto input = buildInput(tra, inMeta);
        outBuffer_.assign(statement_->outputLength(), 0);
        row_.clear();
        for (const auto& c : statement_->columns())
            row_.push_back(Field{c.name, {}});
        if (statement_->isSelect()) {
            cursor_ = statement_->statement()->openCursor(&st, tra, inMeta, input.empty() ? nullptr : input.data(),
                                                          statement_->output(), 0);
            singleRow_ = false;
        } else {
            // EXECUTE PROCEDURE with outputs: one row.
            statement_->statement()->execute(&st, tra, inMeta, input.empty() ? nullptr : input.data(),
                                             statement_->output(), outBuffer_.data());
            singleRow_ = true;
        }
        if (inMeta)
            inMeta->release();
        inMeta = nullptr;
        cursorTransaction_ = tra;
        active_ = true;
        rowNumber_ = 0;
        connection_.queryOpened(this);
        if (singleRow_) {
            eof_ = false;
            decodeRow(tra);
        } else {
            fetch();
        }
    } catch (const Firebird::FbException& e) {
        if (inMeta)
            inMeta->release();
        try {
            close();
        } catch (...) {
        }
        endImplicit(false);
        fb::raise(e);
    } catch (...) {
        if (inMeta)
            inMeta->release();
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
        eof_ = rc != Firebird::IStatus::RESULT_OK;
        if (!eof_)
            decodeRow(cursorTransaction_);
    } catch (const Firebird::FbException& e) {
        eof_ = true;
        fb::raise(e);
    }
}

void Query::decodeRow(Firebird::ITransaction* tra) {
    const auto& columns = statement_->columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnInfo& c = columns[i];
        const unsigned char* p = outBuffer_.data() + c.offset;
        Value& v = row_[i].value;
        if (*reinterpret_cast<const ISC_SHORT*>(outBuffer_.data() + c.nullOffset)) {
            v = std::monostate{};
            continue;
        }
        switch (c.type) {
        case SQL_TEXT:
            v = text(reinterpret_cast<const char*>(p), c.length, c.charSet);
            break;
        case SQL_VARYING: {
            ISC_USHORT len;
            std::memcpy(&len, p, sizeof len);
            v = text(reinterpret_cast<const char*>(p + sizeof len), len, c.charSet);
            break;
        }
        case SQL_SHORT: {
            ISC_SHORT x;
            std::memcpy(&x, p, sizeof x);
            v = scaled(x, c.scale);
            break;
        }
        case SQL_LONG: {
            ISC_LONG x;
            std::memcpy(&x, p, sizeof x);
            v = scaled(x, c.scale);
            break;
        }
        case SQL_INT64: {
            ISC_INT64 x;
            std::memcpy(&x, p, sizeof x);
            v = scaled(x, c.scale);
            break;
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, p, sizeof x);
            v = static_cast<double>(x);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, p, sizeof x);
            v = x;
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, p, sizeof x);
            v = decodeTimestamp(x.timestamp_date, x.timestamp_time);
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, p, sizeof x);
            v = decodeTimestamp(x, 0);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, p, sizeof x);
            v = decodeTimestamp(fb::util()->encodeDate(1899, 12, 30), x);
            break;
        }
        case SQL_BOOLEAN:
            v = static_cast<std::int64_t>(*p ? 1 : 0);
            break;
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            v = readBlob(connection_.attachment(), tra, id, c.subType == 1);
            break;
        }
        default:
            v = std::monostate{};
        }
    }
}

void Query::next() {
    if (!active_ || eof_)
        return;
    ++rowNumber_;
    if (singleRow_)
        eof_ = true;
    else
        fetch();
}

void Query::first() {
    if (active_ && rowNumber_ == 0)
        return;
    reopen();
}

void Query::close() {
    if (!active_ && !cursor_ && !implicitTransaction_)
        return;
    bool ok = true;
    if (cursor_) {
        fb::Status st;
        try {
            cursor_->close(&st);
        } catch (const Firebird::FbException&) {
            cursor_->release();
            ok = false;
        }
        cursor_ = nullptr;
    }
    active_ = false;
    eof_ = true;
    cursorTransaction_ = nullptr;
    connection_.queryClosed(this);
    endImplicit(ok);
}

const Field& Query::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw Error(fmt::format("Campo de índice {} não existe", index));
    return row_[static_cast<std::size_t>(index)];
}

const Field* Query::findField(std::string_view name) const {
    for (const auto& f : row_)
        if (sameName(f.name, name))
            return &f;
    return nullptr;
}

const Field& Query::field(std::string_view name) const {
    if (auto* f = findField(name))
        return *f;
    throw Error(fmt::format("Campo '{}' não encontrado", name));
}

std::int64_t Query::execute() {
    close();
    bool implicit = false;
    Firebird::ITransaction* tra = transactionForUse(implicit);
    Firebird::IMessageMetadata* inMeta = nullptr;
    fb::Status st;
    try {
        notify(); // before preparing: a statement the server refuses is still seen
        prepare(tra);
        if (statement_->isDdl()) {
            // Cached statements hold the objects they name; DDL on them would be refused
            // as "object in use".
            connection_.clearStatementCache();
        }
        auto input = buildInput(tra, inMeta);
        std::vector<unsigned char> out(statement_->outputLength());
        bool hasOutput = !statement_->isSelect() && !statement_->columns().empty();
        if (statement_->isSelect()) {
            auto* cursor = statement_->statement()->openCursor(&st, tra, inMeta, input.empty() ? nullptr : input.data(),
                                                               statement_->output(), 0);
            cursor->close(&st);
            rowsAffected_ = 0;
        } else {
            statement_->statement()->execute(&st, tra, inMeta, input.empty() ? nullptr : input.data(),
                                             hasOutput ? statement_->output() : nullptr,
                                             hasOutput ? out.data() : nullptr);
            rowsAffected_ = static_cast<std::int64_t>(statement_->statement()->getAffectedRecords(&st));
        }
        if (inMeta)
            inMeta->release();
        inMeta = nullptr;
        bool ddl = statement_->isDdl();
        endImplicit(true);
        if (ddl) {
            releaseStatement();
            connection_.clearStatementCache();
        }
        return rowsAffected_;
    } catch (const Firebird::FbException& e) {
        if (inMeta)
            inMeta->release();
        endImplicit(false);
        fb::raise(e);
    } catch (...) {
        if (inMeta)
            inMeta->release();
        endImplicit(false);
        throw;
    }
}

} // namespace db
