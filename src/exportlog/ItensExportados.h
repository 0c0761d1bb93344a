#pragma once

#include "db/Connection.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace db {
class Query;
}

namespace exportlog {

// One row of the items grid.
struct ItemExportado {
    std::string ordem;
    std::string acao;
    std::string tabela;
    std::string chaves; // "10#A#"
    bool operator==(const ItemExportado&) const = default;
};

// The items a search found, read from the open cursor only as far as someone asks: a change log
// holds millions of items, and a grid shows a screenful. What was read stays (memory grows with
// what was scrolled, not with what was found); the cursor's transaction ends when the result is
// read to the end or dropped.
class ItensExportados {
public:
    // Opens the items statement (sqlItens) and reads the first `primeiros` items.
    ItensExportados(db::Connection& conexao, const std::string& sql, std::size_t primeiros);
    ~ItensExportados();
    ItensExportados(const ItensExportados&) = delete;
    ItensExportados& operator=(const ItensExportados&) = delete;

    // Reads up to `quantos` more items; returns how many came.
    std::size_t buscaMais(std::size_t quantos);
    // Every item has been read.
    bool completo() const { return completo_; }
    bool vazio() const { return completo_ && itens_.empty(); }

    std::size_t carregados() const { return itens_.size(); }
    const ItemExportado& item(std::size_t linha) const { return itens_.at(linha); }

private:
    std::unique_ptr<db::Query> query_;
    std::vector<ItemExportado> itens_;
    bool completo_ = false;
};

} // namespace exportlog
