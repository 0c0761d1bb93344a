#pragma once

#include <span>
#include <string_view>

namespace integracao {

// One column of the integration schema as the toolkit ensures it: its domain, whether it
// is NOT NULL, and the default it is declared with and written into every NULL.
struct Coluna {
    std::string_view nome;
    std::string_view dominio;
    bool naoNulo = false;
    std::string_view padrao = {};
};

struct Indice {
    std::string_view nome;
    std::string_view campos;
};

// A table of the integration schema, or the integration's columns of an ERP table: its
// columns in the order they are added, its primary key and its secondary indices
// (non-unique).
struct Tabela {
    std::string_view nome;
    std::span<const Coluna> colunas;
    Indice chavePrimaria = {};
    std::span<const Indice> indices = {};

    // The column or index of that name; a name the table does not list is a programming
    // error (std::logic_error).
    const Coluna& coluna(std::string_view nome) const;
    const Indice& indice(std::string_view nome) const;
};

namespace tabelas {
extern const Tabela paraWeb;
extern const Tabela mvIntegGeral;
extern const Tabela integMaquina;
extern const Tabela igfMaquina;
extern const Tabela integReceb;
extern const Tabela integErro;
extern const Tabela mvIntegTransfEst;
extern const Tabela mvIntegTransf_Est;
extern const Tabela precoOperadoraOffline;
extern const Tabela filaIntegOffline;
extern const Tabela filaIntegOfflineCampos;
extern const Tabela registrosIntegrados;
// ERP tables that get a column of the integration.
extern const Tabela transfEstoque;
extern const Tabela transf_Estoque;
extern const Tabela pedidoC;
extern const Tabela mvGeral;
} // namespace tabelas

} // namespace integracao
