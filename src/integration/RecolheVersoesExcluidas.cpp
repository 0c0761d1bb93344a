#include "integration/RecolheVersoesExcluidas.h"

#include "db/Query.h"

namespace integracao {

void RecolheVersoesExcluidas(db::Connection& cnQuorvan) {
    db::Query query(cnQuorvan);
    // A full count visits every record, and the reader removes a visited record's dead
    // versions on the way.
    for (const char* sql : {"SELECT COUNT(*) FROM MVINTEGGERAL", "SELECT COUNT(*) FROM INTEGMAQUINA"}) {
        query.setSql(sql);
        query.open();
        query.close();
    }
}

std::unique_ptr<db::BackgroundWork> RecolheVersoesExcluidasAoLado(const db::ConnectionParams& banco) {
    return std::make_unique<db::BackgroundWork>(banco,
                                                [](db::Connection& propria) { RecolheVersoesExcluidas(propria); });
}

} // namespace integracao
