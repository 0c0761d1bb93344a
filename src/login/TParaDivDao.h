#pragma once

#include "db/Connection.h"
#include "db/Value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace login {

// One row of the ERP's general parameters (PARADIV): a type letter and one value column per type.
struct TParaDiv {
    std::string IdDescricao;
    std::string Tipo;
    std::string CampoString;
    std::string CampoChar;
    db::Value CampoDate; // NULL when empty
    std::int64_t CampoInteger = 0;
    double CampoFloat = 0;
    std::string CampoBlob;
};

// Reads and writes PARADIV rows on a connection it is given (the business layer's shared one).
class TParaDivDao {
public:
    explicit TParaDivDao(db::Connection& conexao) : conexao_(conexao) {}

    // The row of that key; an absent row reads as empty texts and 0.
    TParaDiv busca(std::string_view idDescricao);
    std::string texto(std::string_view idDescricao) { return busca(idDescricao).CampoString; }
    std::int64_t inteiro(std::string_view idDescricao) { return busca(idDescricao).CampoInteger; }

    // Writes the row whole ("UPDATE OR INSERT INTO PARADIV" on its key). A failure is thrown as
    // Erro "Ocorreu um erro ao tentar inserir ou atualizar os dados da TParaDivDao.\rMotivo: " +
    // the reason.
    void grava(const TParaDiv& registro);
    // An integer parameter (TIPO "I"), the other value columns empty or 0.
    void gravaInteiro(std::string_view idDescricao, std::int64_t valor);

private:
    db::Connection& conexao_;
};

} // namespace login
