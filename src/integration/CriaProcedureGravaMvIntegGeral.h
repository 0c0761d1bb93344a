#pragma once

#include "db/Connection.h"

#include <string>

namespace integracao {

// The source of PGRAVA_MVINTEGGERAL, the procedure every change-capture trigger calls:
// while PARATLM.INTEGGERAL reads 0 it numbers the change from G_ORDEMINTEG and appends
// it to MVINTEGGERAL and to the transaction's MVINTEGTEMP. Lines end in CR LF, and the
// server keeps the text as sent.
const std::string& TextoProcedureGravaMvIntegGeral();

// (Re)creates PGRAVA_MVINTEGGERAL on the connection (the configuration window runs it on
// its second connection) with parameter parsing off: joins the open transaction or starts
// one, and commits. Needs the change-log core. On a failure the transaction is rolled back
// and schema::Erro carries "Erro: " and the server's message; the window shows it and goes
// on with its OK.
void CriaProcedureGravaMvIntegGeral(db::Connection& conexao);

} // namespace integracao
