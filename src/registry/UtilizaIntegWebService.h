#pragma once

#include "db/Connection.h"
#include "schema/TRotinasComunsConfiguracao.h"

namespace registry {

// Whether the integration runs through the web service, so that targets are pairs of branch
// and POS machine: PARAWEB.UTILIZAINTEGWEBSERVICE of the first row is exactly "S". A missing
// column, a missing row or any other value ("s" included) means whole branches are targets.
bool UtilizaIntegWebService(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan);

} // namespace registry
