/*
 * Reads the items of a search from one open query in batches, appending each row's ORDEM, ACAO,
 * TABELA and key text to the kept list. The constructor opens the statement and reads the first
 * batch, and buscaMais continues from wherever the cursor stands.
 */
#include "exportlog/ItensExportados.h"

#include "db/Query.h"
#include "exportlog/ConsultaItens.h"

namespace exportlog {

ItensExportados::ItensExportados(db::Connection& conexao, const std::string& sql, std::size_t primeiros)
    : query_(std::make_unique<db::Query>(conexao)) {
    query_->setSql(sql);
    query_->open();
    buscaMais(primeiros);
}

ItensExportados::~ItensExportados() = default;

std::size_t ItensExportados::buscaMais(std::size_t quantos) {
    std::size_t lidos = 0;
    while (lidos < quantos && !completo_) {
        if (query_->eof()) {
            completo_ = true;
            query_->close();
            break;
        }
        itens_.push_back({query_->field("ORDEM").asString(), query_->field("ACAO").asString(),
                          query_->field("TABELA").asString(), chaves(*query_)});
        ++lidos;
        query_->next();
    }
    // A batch that ends exactly on the last row marks the result complete now, so completo() is
    // already true without another call that would read nothing.
    if (!completo_ && query_->eof()) {
        completo_ = true;
        query_->close();
    }
    return lidos;
}

} // namespace exportlog
