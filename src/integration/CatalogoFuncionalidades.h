#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace integracao {

// One functional area of the ERP that the administrator switches on or off as a whole.
struct Funcionalidade {
    int identificador;
    std::string_view nome;
};

// One ERP table of an area. A table may belong to more than one area; the catalog names
// tables whether or not they exist in a given database.
struct FuncionalidadeTabela {
    int identificador;
    std::string_view tabela;
};

// Area 10's name changed between program versions: an older row is renamed in place.
constexpr int funcionalidadeRenomeada = 10;

// The 18 areas, identifiers 1 to 18, in the order they are written.
std::span<const Funcionalidade> funcionalidades();

// The area-table pairs, area by area, each area's tables in the order they are written.
std::span<const FuncionalidadeTabela> funcionalidadesTabelas();

// The name of an area; empty for an identifier the catalog does not know.
std::string_view nomeFuncionalidade(int identificador);

// The tables of one area in catalog order; empty for an unknown area.
std::vector<std::string_view> tabelasDaFuncionalidade(int identificador);

} // namespace integracao
