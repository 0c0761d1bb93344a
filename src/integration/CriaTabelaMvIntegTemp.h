#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// Creates MVINTEGTEMP when it is missing: a global temporary table whose rows live until
// the commit of the transaction that wrote them, so a transaction can find the change
// items it recorded. Runs through ExecutaComando.
void CriaTabelaMvIntegTemp(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                           db::Query& query);

} // namespace integracao
