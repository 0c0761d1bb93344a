/*
 * Fills the two ERP tables through MemTable::select; each query is opened, copied whole and closed
 * before the next one runs.
 */
#include "app/AccessDatasets.h"

namespace app {

std::unique_ptr<AccessDatasets> CarregaAcessos(db::Connection& connection) {
    auto datasets = std::make_unique<AccessDatasets>();
    datasets->acessos = MemTable::select(connection, "Select * From Acessos");
    datasets->cadUsua = MemTable::select(connection, "Select * From CadUsua");
    return datasets;
}

} // namespace app
