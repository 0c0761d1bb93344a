#pragma once

#include "db/Query.h"
#include "db/Value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace login {

// How a record property is read from its column, in the manner of the ERP's datasets (NULL
// reads as empty, 0 or false).
struct Texto {
    using Tipo = std::string;
    static Tipo le(const db::Field& campo) { return campo.asString(); }
};
// Without leading and trailing blanks.
struct TextoAparado {
    using Tipo = std::string;
    static Tipo le(const db::Field& campo);
};
struct Inteiro {
    using Tipo = std::int32_t;
    static Tipo le(const db::Field& campo) { return static_cast<Tipo>(campo.asInt()); }
};
struct Real {
    using Tipo = double;
    static Tipo le(const db::Field& campo) { return campo.asDouble(); }
};
// True exactly when the column holds the integer 1.
struct Logico {
    using Tipo = bool;
    static Tipo le(const db::Field& campo);
};
struct DataHora {
    using Tipo = db::Timestamp;
    static Tipo le(const db::Field& campo) { return campo.asTimestamp(); }
};
// A number kept as text by the ERP: anything that is not a whole number reads 0.
struct InteiroDeTexto {
    using Tipo = std::int32_t;
    static Tipo le(const db::Field& campo);
};

// What a row without the column means for the property.
enum class Leitura {
    Obrigatoria, // the load fails with the data layer's error for a field it cannot find
    Opcional,    // the property keeps its value at creation (older ERP databases)
    Nenhuma,     // never loaded
};

// One property of a record and the column it is loaded from.
template <class Registro> struct Coluna {
    std::string_view nome;
    Leitura leitura;
    void (*le)(Registro&, const db::Field&);
};

// Fills a record from the current row of the query, column by column.
template <class Registro>
void preencheRegistro(Registro& registro, const db::Query& linha, std::span<const Coluna<Registro>> colunas) {
    for (const Coluna<Registro>& coluna : colunas) {
        if (coluna.leitura == Leitura::Nenhuma)
            continue;
        const db::Field* campo =
            coluna.leitura == Leitura::Obrigatoria ? &linha.field(coluna.nome) : linha.findField(coluna.nome);
        if (campo)
            coluna.le(registro, *campo);
    }
}

// The record the query's current row holds.
template <class Registro> Registro registroDaLinha(const db::Query& linha) {
    Registro registro;
    preencheRegistro(registro, linha, Registro::colunas());
    return registro;
}

// Runs a statement with one parameter on a query of its own and builds a record from the first
// row it gives; nothing without a row.
template <class Registro, class Monta>
std::optional<Registro> buscaRegistro(db::Connection& conexao, const std::string& sql,
                                      std::string_view parametro, const std::string& valor, Monta&& monta) {
    db::Query consulta(conexao);
    consulta.setSql(sql);
    consulta.param(parametro) = valor;
    consulta.open();
    if (consulta.eof())
        return std::nullopt;
    return monta(consulta);
}
template <class Registro>
std::optional<Registro> buscaRegistro(db::Connection& conexao, const std::string& sql,
                                      std::string_view parametro, const std::string& valor) {
    return buscaRegistro<Registro>(conexao, sql, parametro, valor, registroDaLinha<Registro>);
}

} // namespace login

// A record's properties are listed once, as a table of lines
//     P(Property, Kind, "COLUMN", Leitura, value at creation)
// from which both the members and the column table are made:
//     struct TRec { INTEGWEB_TABELA(INTEGWEB_MEMBRO_REGISTRO) ... };  // in the header
//     INTEGWEB_COLUNAS_REGISTRO(TRec, INTEGWEB_TABELA)                  // in the source file
#define INTEGWEB_MEMBRO_REGISTRO(nome, tipo, coluna, leitura, padrao) ::login::tipo::Tipo nome = padrao;
#define INTEGWEB_COLUNA_REGISTRO(nome, tipo, coluna, leitura, padrao)                                        \
    ::login::Coluna<Registro>{coluna, ::login::Leitura::leitura, [](Registro& r, const ::db::Field& campo) { \
                                  r.nome = ::login::tipo::le(campo);                                         \
                              }},
// Defines Tipo::colunas() from the table.
#define INTEGWEB_COLUNAS_REGISTRO(Tipo, TABELA)                                                              \
    std::span<const ::login::Coluna<Tipo>> Tipo::colunas() {                                                 \
        using Registro = Tipo;                                                                               \
        static constexpr ::login::Coluna<Tipo> colunas[] = {TABELA(INTEGWEB_COLUNA_REGISTRO)};               \
        return colunas;                                                                                      \
    }
