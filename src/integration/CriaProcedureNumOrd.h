#pragma once

#include "db/Connection.h"
#include "schema/ServerVariant.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <optional>
#include <string>

namespace integracao {

// The source of PATUALIZANUMORD for a server variant, lines separated by CR. While change
// capture is on (PARATLM.INTEGGERAL = 0) the procedure suspends it, then in every user
// table except PARACAD, MVGERAL and PARAMSPED replaces the first two characters of every
// non-empty value of the columns named like NUMORD (not NUMORDEM) whose domain is 12, 15
// or 20 characters long by "90", with the table's active update triggers (types 3 and 4)
// switched off meanwhile and all its update triggers switched on afterwards; at the end it
// switches capture on again. Firebird 2.x switches the triggers in RDB$TRIGGERS and cuts
// with the library function SUBSTR; Firebird 3, which refuses writes to system tables,
// runs ALTER TRIGGER through EXECUTE STATEMENT for the same triggers, except those of CHECK
// constraints, which cannot be altered there (the constraints stay in force), and cuts
// with the built-in SUBSTRING. The server applies a trigger's new state when the
// transaction commits, and the procedure runs in one transaction: on Firebird 3 the update
// triggers still fire on the rewritten rows (capture stays off through INTEGGERAL), and
// only their state at the end, all active, is what remains.
std::string TextoProcedureNumOrd(schema::ServerVariant variante);

// Creates PATUALIZANUMORD when the database has none and, when executa is set, runs it,
// all in one transaction (id 1) on a query of its own, committed at the end.
//
// Failures do not stop the caller: the transaction is rolled back and the text to show in
// a warning box comes back, "Erro ao criar/executar procedure PAtualizaNumOrd." + CR +
// "Motivo: " + the server's message. Nothing comes back when all went well.
[[nodiscard]] std::optional<std::string>
CriaProcedureNumOrd(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan,
                    bool executa);

} // namespace integracao
