#pragma once

// Firebird's message buffers: parameters in, rows out. Internal to the layer.

#include "db/PreparedStatement.h"
#include "db/Query.h"

#include <firebird/Interface.h>

#include <vector>

namespace db::detail {

// An input message typed after the values at hand (the server converts them to the
// parameters' own types), with metadata of its own that it releases.
class InputMessage {
public:
    InputMessage() = default;
    InputMessage(InputMessage&&) noexcept = default;
    InputMessage& operator=(InputMessage&&) = delete;
    InputMessage(const InputMessage&) = delete;

    Firebird::IMessageMetadata* metadata() const { return meta_.get(); }
    unsigned char* data() { return buffer_.empty() ? nullptr : buffer_.data(); }

private:
    friend InputMessage encodeInput(Firebird::IAttachment*, Firebird::ITransaction*,
                                    Firebird::IMessageMetadata*, const std::vector<const Value*>&);
    fb::Ref<Firebird::IMessageMetadata> meta_;
    std::vector<unsigned char> buffer_;
};

// Text goes as VARCHAR in Windows-1252 (or as a blob the message creates, for blob
// parameters), numbers as BIGINT or DOUBLE, dates as TIMESTAMP, NULL as a null VARCHAR.
InputMessage encodeInput(Firebird::IAttachment* att, Firebird::ITransaction* tra,
                         Firebird::IMessageMetadata* serverInput, const std::vector<const Value*>& values);

// Reads one fetched row into the fields; blobs are read whole in the row's transaction.
void decodeRow(Firebird::IAttachment* att, Firebird::ITransaction* tra,
               const std::vector<ColumnInfo>& columns, const unsigned char* buffer, std::vector<Field>& row);

} // namespace db::detail
