#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <optional>
#include <string>

namespace integracao {

// Seeds the numbering generators of transfers and orders once, as the last step of the
// configuration's OK. Nothing happens when PARAWEB has the column DTCRIACAOGENERATOR, the
// mark that the seeding is done. Otherwise:
//  - the local company code is the lowest FILIAIS.CODEMPRESA that is not a machine of
//    IGFMAQUINA, as a number (0 when there is none or it is empty);
//  - G_TRANSFEST is created to start at code x 100 000 000, and G_NUMORD at
//    code x (2 000 000 000 / d), d being the number of branches less one (1 with a single
//    branch); a generator that exists keeps its value;
//  - the mark column is added, then PATUALIZANUMORD is created if missing and run once
//    (CriaProcedureNumOrd), then the mark is stamped with the server's time.
//
// Start values are computed in 64-bit arithmetic; when either falls outside the signed
// 32-bit range of a generator's start value, nothing is seeded, the mark is not added, and
// schema::Erro names the generator, the local company code and the value. A code that is
// not a number is refused the same way. The generator and mark steps raise the toolkit's
// schema::Erro; a failing stamp raises "Falha ao atualizar data de criação do generator na
// tabela paraweb. Motivo:" followed by the server's message.
//
// A failed renumbering does not stop the seeding (the mark is in place by then, so it is
// not tried again): its warning text comes back for the caller to show. Nothing comes back
// otherwise.
[[nodiscard]] std::optional<std::string>
ConfiguraGenerators(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan,
                    db::Query& query);

} // namespace integracao
