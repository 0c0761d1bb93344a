#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "integration/TabelasIntegracao.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <string_view>

namespace integracao {

// One toolkit call per column, key or index of the integration schema as TabelasIntegracao
// describes it; each commits its own work and raises the toolkit's schema::Erro.

// fbAtualizaEstruturaCampo: the column on its domain, NOT NULL or not, NULLs filled with
// its default.
void GaranteColuna(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                   db::Query& query, const Tabela& tabela, const Coluna& coluna);

// fbAtualizaEstruturaConstraint: the table's primary key, or the key of that name on other
// fields (campos not empty); an existing key on other fields is replaced.
void GaranteChavePrimaria(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                          db::Query& query, const Tabela& tabela, std::string_view campos = {});

// fbAtualizaEstruturaIndex, non-unique: nothing when an index of that name exists.
void GaranteIndice(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                   const Tabela& tabela, const Indice& indice);

} // namespace integracao
