#pragma once

#include "cleanup/ClientesLimpeza.h"
#include "db/Connection.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cleanup {

// One value that a run would change.
struct ExemploLimpeza {
    std::string codCliente;
    std::string coluna;
    std::string antes;
    std::string depois;
};

struct SimulacaoLimpeza {
    ResultadoLimpeza contagem;
    std::vector<ExemploLimpeza> exemplos; // the first ones met, at most as many as asked
};

// What a run would change, read without writing anything. Failures leave as ErroLimpeza
// "Erro ao ler cliente. Motivo : <cause>".
SimulacaoLimpeza SimulaLimpeza(db::Connection& conexao, std::size_t maximoExemplos);

} // namespace cleanup
