/*
 * Builds the database-wide upgrade lock in three steps: make sure the INTEGATUALIZACAO table and
 * its two rows exist, then win a no-wait update of row 1 on a private attachment, retrying every
 * 200 ms until the deadline, and finally record the holder's machine in row 2 on the main
 * connection. The destructor only rolls back and closes the private attachment, which frees row 1.
 */
#include "integration/BloqueioAtualizacao.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "schema/TextoSql.h"

#include <fmt/format.h>
#include <thread>

namespace integracao {
namespace {

// Row 1 carries the lock itself and is never committed; row 2 carries the committed owner details.
constexpr int linhaTrava = 1;
constexpr int linhaDono = 2;

// Codes of the status vector that mean another transaction holds the row.
constexpr std::intptr_t iscDeadlock = 335544336;
constexpr std::intptr_t iscLockConflict = 335544345;
constexpr std::intptr_t iscUpdateConflict = 335544451;
constexpr std::intptr_t iscUniqueKeyViolation = 335544665;

bool existeTabela(db::Connection& c) {
    return db::asInt(c.scalar(
               "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'INTEGATUALIZACAO'")) > 0;
}

// Two first runs may race to create the table and its rows: whoever loses finds them made.
void garanteTabela(db::Connection& c) {
    if (!existeTabela(c)) {
        try {
            c.execute("CREATE TABLE INTEGATUALIZACAO (ID INTEIRO NOT NULL, MAQUINA VARCHAR100, INICIO DATA, "
                      "CONSTRAINT PK_INTEGATUALIZACAO PRIMARY KEY (ID))");
        } catch (const db::Error&) {
            // The create failed, but the table exists now: another run made it in between, so the
            // failure is dropped.
            if (!existeTabela(c))
                throw;
        }
    }
    // The NOT EXISTS guard makes each insert a no-op when the row is there, so repeated runs add
    // nothing.
    for (int id : {linhaTrava, linhaDono}) {
        try {
            c.execute(fmt::format("INSERT INTO INTEGATUALIZACAO (ID) SELECT {0} FROM RDB$DATABASE WHERE NOT "
                                  "EXISTS (SELECT 1 FROM INTEGATUALIZACAO WHERE ID = {0})",
                                  id));
        } catch (const db::Error& e) {
            // The other run's row went in first (or is being inserted and holds it).
            if (!e.hasCode(iscLockConflict) && !e.hasCode(iscDeadlock) && !e.hasCode(iscUniqueKeyViolation))
                throw;
        }
    }
}

// Unlike the inserts above, an update conflict counts here too, and a unique-key violation does
// not, since only an update is tried.
bool ocupada(const db::Error& e) {
    return e.hasCode(iscLockConflict) || e.hasCode(iscDeadlock) || e.hasCode(iscUpdateConflict);
}

std::string descreveDono(db::Connection& c) {
    db::Query q(c);
    q.setSql("SELECT MAQUINA, INICIO FROM INTEGATUALIZACAO WHERE ID = 2");
    q.open();
    std::string texto = "Outra atualização da estrutura da integração está em andamento nesta base de dados";
    // Row 2 is read on the main connection; it is committed, so another run's details are visible.
    // With MAQUINA NULL the text carries no machine or time.
    if (!q.eof() && !q.field("MAQUINA").isNull())
        texto += fmt::format(" (máquina {}, iniciada em {})", schema::apara(q.field("MAQUINA").asString()),
                             q.field("INICIO").asString());
    return texto + ". Aguarde o seu término e tente novamente.";
}

} // namespace

BloqueioAtualizacao::BloqueioAtualizacao(db::Connection& cnQuorvan, std::chrono::milliseconds espera,
                                         const std::string& maquina)
    : trava_(cnQuorvan.params()) {
    garanteTabela(cnQuorvan);
    trava_.open();
    const auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
        // Without waiting, a held row fails the update at once, so the loop can check the deadline
        // instead of blocking.
        trava_.startTransaction({.wait = false});
        try {
            trava_.execute(
                fmt::format("UPDATE INTEGATUALIZACAO SET INICIO = 'NOW' WHERE ID = {}", linhaTrava));
            break;
        } catch (const db::Error& e) {
            // Each failed try is rolled back so the next one starts a fresh transaction.
            trava_.rollback();
            if (!ocupada(e))
                throw;
            // The deadline is checked only after a failed try, so an espera of zero still makes
            // one attempt.
            if (std::chrono::steady_clock::now() >= limite)
                throw ErroAtualizacaoEmAndamento(descreveDono(cnQuorvan));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The owner row is committed in a short transaction of its own, so row 2 is never held long
    // and others can read it while row 1 stays locked.
    db::TransactionScope transacao(cnQuorvan);
    db::Query dono(cnQuorvan);
    dono.setSql("UPDATE INTEGATUALIZACAO SET MAQUINA = :MAQUINA, INICIO = 'NOW' WHERE ID = 2");
    dono.param("MAQUINA") = maquina;
    dono.execute();
    transacao.commit();
}

BloqueioAtualizacao::~BloqueioAtualizacao() {
    try {
        if (trava_.inTransaction())
            trava_.rollback();
        trava_.close();
    } catch (...) {
        // The server frees the row when the attachment goes, whatever happens here.
    }
}

} // namespace integracao
