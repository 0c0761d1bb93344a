#pragma once

#include "db/Connection.h"

#include <cstdint>

namespace integracao {

// Purges what every machine has received: deletes the change items of MVINTEGGERAL that
// have delivery rows in INTEGMAQUINA and no row other than ATUALIZOU = "S", then every
// delivery row with ATUALIZOU = "S" (also those of items still pending elsewhere); with no
// such row there is nothing to purge and neither deletion is sent. Both
// statements run in one transaction (id 1) and are committed together; a database error
// rolls them back and raises schema::Erro
// "Erro ao limpar tabelas MVINTEGGERAL E INTEGMAQUINA. Motivo : " + the server's message.
// Returns the rows the two deletions took (items and delivery rows together).
std::int64_t LimpaItensIntegrados(db::Connection& cnQuorvan);

} // namespace integracao
