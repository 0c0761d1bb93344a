#pragma once

#include "db/Connection.h"

#include <string>
#include <vector>

namespace integracao {

// A key field of a table whose values can be longer than the change-log slot they are
// passed in: the capture triggers would make every ERP write of such a row fail with a
// string truncation inside PGRAVA_MVINTEGGERAL.
struct CampoChaveExcedente {
    std::string campo;
    int posicao = 0; // 0 to 9: the CHAVE slot the field lands in
    int largura = 0; // characters the field can hold
    int vaga = 0;    // characters the slot keeps
};

// The characters each CHAVE slot keeps: what PGRAVA_MVINTEGGERAL accepts, or less where
// the MVINTEGGERAL column is narrower.
std::vector<int> LargurasVagasChave(db::Connection& conexao);

// The key fields of the table that do not fit their slot, in key order; empty when every
// one fits (or the table has no key).
std::vector<CampoChaveExcedente> CamposChaveExcedentes(db::Connection& conexao, const std::string& tabela);

// The refusal for a table with such a field, naming table, field and widths.
std::string DescreveChaveExcedente(const std::string& tabela, const std::vector<CampoChaveExcedente>& campos);

} // namespace integracao
