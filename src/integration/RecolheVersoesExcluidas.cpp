#include "integration/RecolheVersoesExcluidas.h"

#include "db/Query.h"

namespace integracao {

void RecolheVersoesExcluidas(db::Connection& cnQuorvan) {
    db::Query query(cnQuorvan);
    // A full count visits every record, and a visited record's dead versions are removed on
    // the way (cooperative garbage collection, the engine's default outside SuperServer).
    for (const char* sql : {"SELECT COUNT(*) FROM MVINTEGGERAL", "SELECT COUNT(*) FROM INTEGMAQUINA"}) {
        query.setSql(sql);
        query.open();
        query.close();
    }
}

} // namespace integracao
