#pragma once

#include "db/Connection.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace registry {

// The delivery marks of a target that the replication processes keep in IGFMAQUINA: each
// column is added (on INTEIRO) when the probe does not find it, in a transaction of its own.
// A failure is rolled back and raised as registry::Erro with the column's text.
void AtualizaCampoUltimoID(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan);
void AtualizaCampoUltIDServer(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan);

} // namespace registry
