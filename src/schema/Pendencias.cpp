/*
 * Keeps the console's pending tasks in table INTEGPENDENCIA, keyed by (TAREFA, OBJETO).
 * GaranteTabelaPendencias creates the table when absent, RegistraPendencia adds a task only when
 * its key is not yet present, ConcluiPendencia removes it, and LePendencias lists the tasks of one
 * kind.
 */
#include "schema/Pendencias.h"

#include "db/Query.h"
#include "schema/TextoSql.h"

namespace schema {

bool ExisteTabelaPendencias(db::Connection& conexao) {
    // Matches the name as the system table stores it, in upper case.
    return db::asInt(conexao.scalar(
               "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'INTEGPENDENCIA'")) > 0;
}

void GaranteTabelaPendencias(db::Connection& conexao) {
    if (ExisteTabelaPendencias(conexao))
        return;
    try {
        conexao.execute("CREATE TABLE INTEGPENDENCIA (TAREFA VARCHAR30 NOT NULL, OBJETO VARCHAR100 NOT NULL, "
                        "VALOR VARCHAR100, DESDE DATA, "
                        "CONSTRAINT PK_INTEGPENDENCIA PRIMARY KEY (TAREFA, OBJETO))");
    } catch (const std::exception&) {
        // A failed CREATE is forgiven only when the table exists by now, made by another run; any
        // other failure is rethrown unchanged.
        if (!ExisteTabelaPendencias(conexao))
            throw;
    }
}

void RegistraPendencia(db::Connection& conexao, std::string_view tarefa, const std::string& objeto,
                       const std::optional<std::string>& valor) {
    db::Query q(conexao);
    // The SELECT over RDB$DATABASE yields one row, or none when the key is already there, so a
    // second call neither trips the primary key nor overwrites VALOR or DESDE. The CASTs give the
    // parameters a type inside the SELECT.
    q.setSql(
        "INSERT INTO INTEGPENDENCIA (TAREFA, OBJETO, VALOR, DESDE) "
        "SELECT CAST(:TAREFA AS VARCHAR(30)), CAST(:OBJETO AS VARCHAR(100)), CAST(:VALOR AS VARCHAR(100)), "
        "CAST('NOW' AS DATE) FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM INTEGPENDENCIA "
        "WHERE TAREFA = :TAREFA AND OBJETO = :OBJETO)");
    q.param("TAREFA") = std::string(tarefa);
    q.param("OBJETO") = objeto;
    // With no value, the VALOR parameter is never assigned.
    if (valor)
        q.param("VALOR") = *valor;
    q.execute();
}

// Concluding a task that is not recorded deletes no row and raises no error.
void ConcluiPendencia(db::Connection& conexao, std::string_view tarefa, const std::string& objeto) {
    db::Query q(conexao);
    q.setSql("DELETE FROM INTEGPENDENCIA WHERE TAREFA = :TAREFA AND OBJETO = :OBJETO");
    q.param("TAREFA") = std::string(tarefa);
    q.param("OBJETO") = objeto;
    q.execute();
}

std::vector<Pendencia> LePendencias(db::Connection& conexao, std::string_view tarefa) {
    std::vector<Pendencia> lista;
    // Checked first so that asking before the table exists returns an empty list instead of
    // failing.
    if (!ExisteTabelaPendencias(conexao))
        return lista;
    db::Query q(conexao);
    // Rows with the same DESDE come in OBJETO order.
    q.setSql(
        "SELECT TAREFA, OBJETO, VALOR FROM INTEGPENDENCIA WHERE TAREFA = :TAREFA ORDER BY DESDE, OBJETO");
    q.param("TAREFA") = std::string(tarefa);
    for (q.open(); !q.eof(); q.next()) {
        // TAREFA and OBJETO pass through apara; VALOR is returned exactly as read.
        Pendencia p{apara(q.field("TAREFA").asString()), apara(q.field("OBJETO").asString()), std::nullopt};
        if (!q.field("VALOR").isNull())
            p.valor = q.field("VALOR").asString();
        lista.push_back(std::move(p));
    }
    return lista;
}

} // namespace schema
