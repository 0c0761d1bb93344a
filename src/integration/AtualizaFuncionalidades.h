#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <string_view>

namespace integracao {

// Creates the catalog tables FUNCIONALIDADEOFFLINE and FUNCIONALIDADETABELAOFFLINE when
// missing (with their primary keys, each statement committed on its own; a table found
// without any primary key gets its key, one keyed under another name keeps that one) and
// adds every area and area-table pair of the catalog that is missing, all of them in one transaction
// (id 1). A failure of the filling rolls all of it back and raises schema::Erro
// "Erro ao incluir funcionalidade. Motivo.: " + the reason; failures while creating the
// tables pass through with the texts of ExecutaComando. The catalog only grows: rows it no
// longer lists and the areas' INTEGRA choices are left alone.
//
// query is the caller's reusable statement on conexao; a query of another connection is
// refused with std::logic_error before anything is done.
void AtualizaFuncionalidades(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                             db::Query& query);

// Adds one area unless a row with this identifier and this name exists, with INTEGRA "N".
// Area 10 is written with UPDATE OR INSERT, so an older name is replaced in place (and its
// choice reset); for the other areas a row under another name makes the insert fail.
void IncluiFuncionalidade(db::Query& query, int identificador, std::string_view nome);

// Adds one area-table pair unless it exists.
void IncluiFuncionalidadeTabela(db::Query& query, int identificador, std::string_view tabela);

} // namespace integracao
