#pragma once

#include "db/Connection.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace integracao {

// The triggers of the queue tables of the queue manager. Each statement commits on its
// own; a failure raises the toolkit's schema::Erro.

// FILAINTEGOFFLINE_BI: every new queue entry takes its ID from GEN_FILAINTEGOFFLINE_ID,
// whatever the insert supplies (CriaTriggerGenerator).
void CriaTriggerFilaIntegOffline(const schema::TRotinasComunsConfiguracao& rotinas,
                                 db::Connection& cnQuorvan);

// FILAINTEGOFFLINE_CAMPOS_BI: likewise from GEN_FILAINTEGOFFLINE_CAMPOS_ID.
void CriaTriggerFilaIntegOfflineCampos(const schema::TRotinasComunsConfiguracao& rotinas,
                                       db::Connection& cnQuorvan);

// filaintegoffline_ad0 and filaintegoffline_au0 (lines separated by CR LF, through
// ExecutaScript): the field rows of a queue entry go when the entry is deleted or its
// STATUS becomes 2.
void CriaTriggersLimpezaFilaIntegOffline(const schema::TRotinasComunsConfiguracao& rotinas,
                                         db::Connection& cnQuorvan);

} // namespace integracao
