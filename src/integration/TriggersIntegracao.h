#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <string>

namespace integracao {

// The change-capture triggers of a table T: T_INC, T_ALT and T_EXC, each calling
// PGRAVA_MVINTEGGERAL with an action letter, T and the row's primary key.
//
// The routines take the toolkit, the main connection, the caller's reusable query (for
// ExecutaComando) and the lookups of ConsultasTriggersIntegracao on that connection. Each
// statement commits on its own; a failure raises the toolkit's "Erro ao executar
// comando ..." and leaves what was done before it.

// False for the tables that never get capture triggers: the change log, the ERP's own
// exchange tables and the tables the delivery writes. Names are compared exactly, in upper
// case.
bool TabelaPermiteIntegracao(const std::string& tabela);

enum class ResultadoTriggers {
    Criadas,          // the three triggers were created
    JaExistem,        // at least one of them existed: nothing was created
    SemChavePrimaria, // a table without primary key (or unknown) gets none
    NaoPermitida,     // refused by TabelaPermiteIntegracao
};

// Creates the three triggers when none of them exists, from the current primary key. A key
// of more than ten fields cannot be recorded: LeChavePrimaria's schema::Erro, which names
// the table, passes through and nothing is created; so does the refusal of a table whose key
// field is wider than its change-log slot (CamposChaveExcedentes).
ResultadoTriggers CriaTriggersIntegracao(const schema::TRotinasComunsConfiguracao& rotinas,
                                         db::Connection& conexao, db::Query& query, db::Query& consultaChave,
                                         db::Query& consultaTriggers, const std::string& tabela);

// Drops the three triggers when any of them exists; true when it dropped them. When only
// some exist, the first DROP of a missing one fails and the rest are not attempted.
bool ExcluiTriggersIntegracao(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                              db::Query& query, db::Query& consultaTriggers, const std::string& tabela);

// What SubstituiTriggersIntegracao did: whether the table had triggers that it dropped, and,
// when asked to create them anew, what came of it.
struct TriggersSubstituidas {
    bool excluidas = false;
    ResultadoTriggers criacao = ResultadoTriggers::JaExistem;
};

// Drops the table's triggers (when any exists) and, when recria, creates them anew from its
// current key, with the statements of ExcluiTriggersIntegracao and CriaTriggersIntegracao, all
// in one commit: every other connection sees the old triggers or the new ones, never none, so
// no change the ERP commits meanwhile escapes the change log. A failure undoes all of it (the
// table keeps the triggers it had) and raises the toolkit's "Erro ao executar comando ...".
TriggersSubstituidas SubstituiTriggersIntegracao(const schema::TRotinasComunsConfiguracao& rotinas,
                                                 db::Connection& conexao, db::Query& query,
                                                 db::Query& consultaChave, db::Query& consultaTriggers,
                                                 const std::string& tabela, bool recria);

} // namespace integracao
