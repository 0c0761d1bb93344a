#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// The tables whose update trigger reads FLAGINTEGRACAO, in the order the column is added.
inline constexpr const char* tabelasFlagIntegracao[] = {"PEDIDOC", "PEDIDOI", "PEDIDOCCOMPL", "PEDIDOICOMPL"};

// Adds FLAGINTEGRACAO (VARCHAR1, nullable, no default) to the four order tables where it is
// missing. Must run before their change-capture triggers are created, which read it.
void CriaCamposFlagIntegracao(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                              db::Query& query);

} // namespace integracao
