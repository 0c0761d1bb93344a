/*
 * insereItensEntregues runs one EXECUTE BLOCK that adds numbered change-log items, each delivered
 * to machines '01' and '02'. versoesMortasAoLer opens a new attachment, reads both tables in full,
 * then sums that attachment's expunges, purges and backouts from the monitoring tables.
 */
#include "support/ItensEntregues.h"

#include "db/ScriptRunner.h"

#include <fmt/format.h>

namespace testsupport {

void insereItensEntregues(db::Connection& c, int itens, std::string_view entregueEm) {
    // An empty date becomes the NULL literal; otherwise it is quoted for inlining.
    const std::string data = entregueEm.empty() ? "NULL" : db::quote(entregueEm);
    db::runScript(c, fmt::format("SET TERM ^; EXECUTE BLOCK AS DECLARE I INTEGER = {}; BEGIN "
                                 "WHILE (I <= {}) DO BEGIN "
                                 "INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0) VALUES (:I, 'I', 'CLIENTE', :I); "
                                 "INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (:I, '01', 'S', {}); "
                                 "INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES (:I, '02', 'S', {}); "
                                 "I = I + 1; END END^ SET TERM ;^",
                                 primeiraOrdemEntregue, primeiraOrdemEntregue + itens - 1, data, data));
}

std::int64_t versoesMortasAoLer(const TestDatabase& banco) {
    auto c = banco.connect();
    c->scalar("SELECT COUNT(*) FROM MVINTEGGERAL");
    c->scalar("SELECT COUNT(*) FROM INTEGMAQUINA");
    // COALESCE gives 0 when the attachment has no statistics rows.
    return db::asInt(c->scalar(
        "SELECT COALESCE(SUM(R.MON$RECORD_EXPUNGES + R.MON$RECORD_PURGES + R.MON$RECORD_BACKOUTS), 0) "
        "FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
}

} // namespace testsupport
