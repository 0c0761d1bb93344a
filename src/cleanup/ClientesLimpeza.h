#pragma once

#include "db/Connection.h"
#include "db/Query.h"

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

// The customer's code and the nine columns, in that order: what every read of the cleanup selects.
inline constexpr std::string_view SelecaoClientes =
    "Select CodCliente, Nome, NomeFantasia, Endereco, Bairro, EnderecoCob, BairroCob, "
    "EnderecoEnt, BairroEnt, Email From Cliente";

// One customer as read and as it is to be written. A NULL stays NULL: there is nothing in it to
// clean, and writing an empty text instead would be a change of its own.
struct ClienteLido {
    std::string codCliente;
    ValoresCliente valores;
    std::array<bool, ColunasLimpas.size()> nulos{};
    ValoresCliente limpos;

    bool muda(std::size_t coluna) const { return !nulos[coluna] && valores[coluna] != limpos[coluna]; }
    bool mudaAlgum() const;
};

// The row the query stands on (laid out as SelecaoClientes), read and cleaned.
void LeCliente(const db::Query& query, ClienteLido& cliente);

// What a run wrote, or a simulation would write.
struct ResultadoLimpeza {
    std::int64_t clientes = 0;          // rows read
    std::int64_t clientesAlterados = 0; // rows with at least one value that changes: the rows written
    std::int64_t valoresAlterados = 0;  // column values that change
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
