#pragma once

#include "db/ObjetoConexao.h"
#include "db/Query.h"

#include <memory>

namespace db {

// One query over either the main connection or a database reached through an alias.
class TQueryBdeDbExpress {
public:
    // Fails with "Objeto de conexão não informado" for no object and "Objeto de conexão
    // inválido" for an object that is neither kind.
    explicit TQueryBdeDbExpress(ObjetoConexao* connection);

    Query& query() { return *query_; }
    bool isBde() const { return bde_; }

    void setSql(std::string text) { query_->setSql(std::move(text)); }
    void addLine(std::string_view line) { query_->addLine(line); }
    const std::string& SQL() const { return query_->sql(); }
    const std::vector<Param>& Params() const { return query_->params(); }
    Param& ParamByName(std::string_view name) { return query_->param(name); }
    void Open() { query_->open(); }
    void Reopen() { query_->reopen(); }
    bool IsEmpty() const { return query_->isEmpty(); }
    const Field& FieldByName(std::string_view name) const { return query_->field(name); }
    void First() { query_->first(); }
    void Next() { query_->next(); }
    bool Eof() const { return query_->eof(); }
    void Close() { query_->close(); }
    std::int64_t ExecSQL() { return query_->execute(); }

private:
    std::unique_ptr<Query> query_;
    bool bde_ = false;
};

} // namespace db
