#pragma once

#include "db/Connection.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cleanup {

// The nine text columns of CLIENTE the cleanup rewrites, in the order of the update's parameters.
inline constexpr std::array<std::string_view, 9> ColunasLimpas{
    "Nome",      "NomeFantasia", "Endereco",  "Bairro", "EnderecoCob",
    "BairroCob", "EnderecoEnt",  "BairroEnt", "Email",
};
using ValoresCliente = std::array<std::string, ColunasLimpas.size()>;

// One customer as read (NULL reads as empty text) and as it is to be written.
struct ClienteLido {
    std::string codCliente;
    ValoresCliente valores;
    std::array<bool, ColunasLimpas.size()> nulos{}; // a NULL is written as an empty text
    ValoresCliente limpos;

    bool muda(std::size_t coluna) const { return nulos[coluna] || valores[coluna] != limpos[coluna]; }
};

// What a run wrote, or a simulation would write.
struct ResultadoLimpeza {
    std::int64_t clientes = 0;          // rows read (and, for a run, written)
    std::int64_t clientesAlterados = 0; // rows with at least one value that changes
    std::int64_t valoresAlterados = 0;  // column values that change (a NULL becomes empty text)
    bool operator==(const ResultadoLimpeza&) const = default;

    void conta(const ClienteLido& cliente);
};

// How far a run has come: rows done out of the number of CLIENTE rows counted at the start.
using ProgressoLimpeza = std::function<void(std::int64_t total, std::int64_t atual)>;

// Reads every customer (in no particular order), cleans its nine columns and hands each row to
// `visita`, then reports the progress. Returns the number of rows read. The count behind the
// progress costs a scan of its own, so it is made only when someone follows the progress.
std::int64_t PercorreClientes(db::Connection& conexao, const std::function<void(const ClienteLido&)>& visita,
                              const ProgressoLimpeza& progresso = {});

} // namespace cleanup
