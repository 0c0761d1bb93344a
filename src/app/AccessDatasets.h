#pragma once

#include "db/Connection.h"
#include "app/MemTable.h"

#include <memory>

namespace app {

// The access-rights datasets, made at start-up and kept until the program ends.
struct AccessDatasets {
    // One row per window name with the user's access level; the login fills it.
    MemTable tabela{{{"FORM", 50}, {"NIVEL", 1}}};
    // The ERP's access and user tables as they stood at start-up.
    MemTable acessos;
    MemTable cadUsua;
};

// Builds the datasets on the given connection: the access table empty, and
// "Select * From Acessos" and "Select * From CadUsua" read. The two queries are read whole
// and closed again, so that the program does not hold a transaction open for its whole life.
std::unique_ptr<AccessDatasets> CarregaAcessos(db::Connection& connection);

} // namespace app
