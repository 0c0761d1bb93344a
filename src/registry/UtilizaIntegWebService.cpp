/*
 * Checks first that PARAWEB has the column, so an older schema reads as false without running a
 * query that names a missing column.
 */
#include "registry/UtilizaIntegWebService.h"

#include "db/Query.h"

namespace registry {

bool UtilizaIntegWebService(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan) {
    if (!rotinas.fbExisteObjeto(cnQuorvan, "UTILIZAINTEGWEBSERVICE", "PARAWEB", schema::tipo::campo))
        return false;
    db::Query query(cnQuorvan);
    query.setSql("SELECT UTILIZAINTEGWEBSERVICE FROM PARAWEB");
    query.open();
    return !query.eof() && !query.field(0).isNull() && query.field(0).asString() == "S";
}

} // namespace registry
