/*
 * Converts between this layer's Values and Firebird's message buffers. encodeInput works in two
 * passes: it first builds metadata typed after each value, then fills a zeroed buffer sized from
 * that metadata, creating blob parameters in the given transaction. decodeRow reads each column at
 * the offsets in ColumnInfo, scaling integers, converting text and reading blobs. Dates and times
 * go through the library's utility interface.
 */
#include "db/Message.h"

#include "db/Error.h"
#include "db/FirebirdApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ibase.h>

namespace db::detail {
namespace {

// Packs the date and the time of day separately through the utility interface; the fraction goes
// in as it is held.
ISC_TIMESTAMP encodeTimestamp(const Timestamp& t) {
    ISC_TIMESTAMP ts;
    ts.timestamp_date = fb::util()->encodeDate(t.year, t.month, t.day);
    ts.timestamp_time = fb::util()->encodeTime(t.hour, t.minute, t.second, t.fraction);
    return ts;
}

// Outputs start at zero; callers pass a time of 0 for DATE columns (midnight) and a fixed base
// date for TIME columns.
Timestamp decodeTimestamp(ISC_DATE date, ISC_TIME time) {
    unsigned y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, f = 0;
    fb::util()->decodeDate(date, &y, &m, &d);
    fb::util()->decodeTime(time, &h, &mi, &s, &f);
    return {static_cast<int>(y),  static_cast<int>(m), static_cast<int>(d), static_cast<int>(h),
            static_cast<int>(mi), static_cast<int>(s), static_cast<int>(f)};
}

constexpr unsigned kOctets = 1;

// Text arrives in Windows-1252; OCTETS columns are bytes and stay as they are.
std::string text(const char* data, std::size_t length, unsigned charSet) {
    return charSet == kOctets ? std::string(data, length) : fb::fromWire(data, length);
}

// Unscaled integers stay exact; a scaled one becomes a double, e.g. raw 12345 with scale -2 gives
// 123.45.
Value scaled(std::int64_t raw, int scale) {
    if (scale == 0)
        return raw;
    return static_cast<double>(raw) * std::pow(10.0, scale);
}

// A segment longer than the chunk arrives over several calls, each adding what it got, until no
// data is left. A failure leaves as Firebird::FbException and the owner releases the blob.
std::string readBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, ISC_QUAD id, bool text) {
    fb::Status st;
    std::string bytes;
    fb::Ref<Firebird::IBlob> blob(att->openBlob(&st, tra, &id, 0, nullptr));
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
        if (rc == Firebird::IStatus::RESULT_NO_DATA)
            break;
        bytes.append(chunk, got);
    }
    fb::closeWith(blob, [&](auto* b) { b->close(&st); });
    // Text blobs are converted from Windows-1252; others come back as raw bytes.
    return text ? fb::fromWire(bytes.data(), bytes.size()) : bytes;
}

// Writes in pieces of at most 32000 bytes, e.g. 70000 bytes as 32000, 32000 and 6000; an empty
// string gives a blob with no segments.
ISC_QUAD writeBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const std::string& bytes) {
    fb::Status st;
    ISC_QUAD id{};
    fb::Ref<Firebird::IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
    for (std::size_t pos = 0; pos < bytes.size(); pos += 32000) {
        auto n = static_cast<unsigned>(std::min<std::size_t>(32000, bytes.size() - pos));
        blob->putSegment(&st, n, bytes.data() + pos);
    }
    fb::closeWith(blob, [&](auto* b) { b->close(&st); });
    return id;
}

} // namespace

InputMessage encodeInput(Firebird::IAttachment* att, Firebird::ITransaction* tra,
                         Firebird::IMessageMetadata* serverInput, const std::vector<const Value*>& values) {
    InputMessage message;
    const auto count = static_cast<unsigned>(values.size());
    // With no values the message stays empty: null metadata and a null data pointer.
    if (count == 0)
        return message;

    fb::Status st;
    // Text converted in the first pass is kept so the second copies exactly the bytes whose length
    // the metadata declared.
    std::vector<std::string> wires(count);
    fb::Ref<Firebird::IMetadataBuilder> builder;
    try {
        builder.reset(serverInput->getBuilder(&st));
        for (unsigned i = 0; i < count; ++i) {
            const Value* v = values[i];
            // Clearing the low bit drops the nullable flag; every type set below adds it back so
            // each parameter may be NULL.
            unsigned serverType = serverInput->getType(&st, i) & ~1u;
            // NULL is declared as a one-byte VARCHAR; only its null flag is ever written.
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
        // The message owns this metadata; its offsets and length drive the second pass.
        message.meta_.reset(builder->getMetadata(&st));
    } catch (const Firebird::FbException& e) {
        fb::raise(e);
    }

    Firebird::IMessageMetadata* meta = message.meta_.get();
    std::vector<unsigned char>& buffer = message.buffer_;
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
                // The blob is created now, in tra, and only its id goes in the buffer.
                ISC_QUAD id = writeBlob(att, tra, wires[i]);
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
            // VARCHAR layout: a 16-bit length followed by the bytes.
            default: {
                auto len = static_cast<ISC_USHORT>(wires[i].size());
                std::memcpy(field, &len, sizeof len);
                std::memcpy(field + sizeof len, wires[i].data(), wires[i].size());
            }
            }
        }
    } catch (const Firebird::FbException& e) {
        fb::raise(e);
    }
    return message;
}

// row must already hold at least one Field per column; each value is overwritten.
void decodeRow(Firebird::IAttachment* att, Firebird::ITransaction* tra,
               const std::vector<ColumnInfo>& columns, const unsigned char* buffer, std::vector<Field>& row) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnInfo& c = columns[i];
        const unsigned char* p = buffer + c.offset;
        Value& v = row[i].value;
        if (*reinterpret_cast<const ISC_SHORT*>(buffer + c.nullOffset)) {
            v = std::monostate{};
            continue;
        }
        switch (c.type) {
        case SQL_TEXT:
            // CHAR comes padded to its full declared length and keeps the padding.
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
            // SMALLINT, INTEGER and BIGINT share scaled, so NUMERIC and DECIMAL columns come back
            // as doubles.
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
            // TIME has no date; a fixed base date is attached so it fits Timestamp.
            v = decodeTimestamp(fb::util()->encodeDate(1899, 12, 30), x);
            break;
        }
        case SQL_BOOLEAN:
            // BOOLEAN becomes the integer 1 or 0.
            v = static_cast<std::int64_t>(*p ? 1 : 0);
            break;
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            // Subtype 1 blobs are decoded as text, all others kept as bytes.
            v = readBlob(att, tra, id, c.subType == 1);
            break;
        }
        default:
            // Any other type reads as NULL.
            v = std::monostate{};
        }
    }
}

} // namespace db::detail
