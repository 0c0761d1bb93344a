/*
 * Wraps one prepared Firebird statement with its kind, its input and output metadata and a
 * description of each output column, all read once at construction, so rows decode without asking
 * the library again.
 */
#include "db/PreparedStatement.h"

#include "db/FirebirdApi.h"

#include <ibase.h>

namespace db {

PreparedStatement::PreparedStatement(std::string text, fb::Ref<Firebird::IStatement> statement)
    : text_(std::move(text)), statement_(std::move(statement)) {
    fb::Status st;
    try {
        type_ = statement_->getType(&st);
        input_.reset(statement_->getInputMetadata(&st));
        output_.reset(statement_->getOutputMetadata(&st));
        inputCount_ = input_->getCount(&st);
        outputLength_ = output_->getMessageLength(&st);
        unsigned count = output_->getCount(&st);
        columns_.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            ColumnInfo c;
            const char* alias = output_->getAlias(&st, i);
            const char* field = output_->getField(&st, i);
            // A column is named by its alias when given, else by its field name, else empty.
            std::string name = alias && *alias ? alias : (field ? field : "");
            c.name = fb::fromWire(name.data(), name.size());
            // Clearing the low bit drops the nullable flag, so type compares against plain SQL
            // type codes.
            c.type = output_->getType(&st, i) & ~1u;
            c.subType = output_->getSubType(&st, i);
            c.charSet = output_->getCharSet(&st, i);
            c.scale = output_->getScale(&st, i);
            c.length = output_->getLength(&st, i);
            c.offset = output_->getOffset(&st, i);
            c.nullOffset = output_->getNullOffset(&st, i);
            columns_.push_back(std::move(c));
        }
    } catch (const Firebird::FbException& e) {
        // Frees what was obtained before turning the failure into db::Error.
        free();
        fb::raise(e);
    }
}

PreparedStatement::~PreparedStatement() {
    free();
}

bool PreparedStatement::isSelect() const {
    return type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd;
}

bool PreparedStatement::isDdl() const {
    return type_ == isc_info_sql_stmt_ddl;
}

// Metadata goes first; if freeing the statement fails, the owner releases it. Afterwards
// statement_ is empty, so a second call, as from the destructor, does nothing.
void PreparedStatement::free() {
    input_.reset();
    output_.reset();
    if (statement_) {
        fb::Status st;
        try {
            fb::closeWith(statement_, [&](auto* s) { s->free(&st); });
        } catch (const Firebird::FbException&) {
            statement_.reset();
        }
    }
}

} // namespace db
