#pragma once

// A statement prepared on the server, lent by the connection to one query at a time.
// Internal to the layer.

#include "db/Handles.h"

#include <firebird/Interface.h>

#include <string>
#include <vector>

namespace db {

struct ColumnInfo {
    std::string name;  // the alias, or the field name when there is none
    unsigned type = 0; // SQL_* without the nullable bit
    int subType = 0;
    unsigned charSet = 0; // 1 = OCTETS: bytes that are not text
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

class PreparedStatement {
public:
    PreparedStatement(std::string text, fb::Ref<Firebird::IStatement> statement);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    const std::string& text() const { return text_; }
    Firebird::IStatement* statement() const { return statement_.get(); }
    unsigned type() const { return type_; }
    bool isSelect() const;
    bool isDdl() const;
    Firebird::IMessageMetadata* input() const { return input_.get(); }
    Firebird::IMessageMetadata* output() const { return output_.get(); }
    unsigned inputCount() const { return inputCount_; }
    const std::vector<ColumnInfo>& columns() const { return columns_; }
    unsigned outputLength() const { return outputLength_; }

    // Frees the server statement; the object stays as an empty shell.
    void free();
    bool valid() const { return statement_ != nullptr; }

private:
    std::string text_;
    // Metadata first: it goes after the statement it describes.
    fb::Ref<Firebird::IMessageMetadata> input_;
    fb::Ref<Firebird::IMessageMetadata> output_;
    fb::Ref<Firebird::IStatement> statement_;
    unsigned type_ = 0;
    unsigned inputCount_ = 0;
    std::vector<ColumnInfo> columns_;
    unsigned outputLength_ = 0;
};

} // namespace db
