/*
 * Installs the triggers of the offline integration queue through the toolkit. Two functions hand
 * CriaTriggerGenerator a table, its ID column and a generator name. The third runs two fixed
 * Firebird scripts whose CREATE OR ALTER replaces an existing trigger of the same name, so running
 * it again does not fail.
 */
#include "integration/TriggersFilaIntegOffline.h"

namespace integracao {
namespace {

// Runs after each deleted queue row; OLD.ID is the removed entry's key, matched against id_fila of
// the field rows.
constexpr const char* exclusaoFila = "CREATE OR ALTER trigger filaintegoffline_ad0 for filaintegoffline\r\n"
                                     " active after delete position 0\r\n"
                                     " AS\r\n"
                                     " begin\r\n"
                                     "    DELETE FROM FILAINTEGOFFLINE_CAMPOS WHERE "
                                     "FILAINTEGOFFLINE_CAMPOS.id_fila = OLD.ID;\r\n"
                                     " end";

// Fires on every update, so changing another column of an entry already at status 2 runs the
// delete again.
constexpr const char* conclusaoFila = "CREATE OR ALTER trigger filaintegoffline_au0 for filaintegoffline\r\n"
                                      " active after update position 0\r\n"
                                      " AS\r\n"
                                      " begin\r\n"
                                      "    if(NEW.status = 2) then\r\n"
                                      "       DELETE FROM FILAINTEGOFFLINE_CAMPOS WHERE "
                                      "FILAINTEGOFFLINE_CAMPOS.id_fila = NEW.ID;\r\n"
                                      " end";

} // namespace

void CriaTriggerFilaIntegOffline(const schema::TRotinasComunsConfiguracao& rotinas,
                                 db::Connection& cnQuorvan) {
    rotinas.CriaTriggerGenerator(cnQuorvan, "FILAINTEGOFFLINE", "ID", "GEN_FILAINTEGOFFLINE_ID");
}

void CriaTriggerFilaIntegOfflineCampos(const schema::TRotinasComunsConfiguracao& rotinas,
                                       db::Connection& cnQuorvan) {
    rotinas.CriaTriggerGenerator(cnQuorvan, "FILAINTEGOFFLINE_CAMPOS", "ID",
                                 "GEN_FILAINTEGOFFLINE_CAMPOS_ID");
}

void CriaTriggersLimpezaFilaIntegOffline(const schema::TRotinasComunsConfiguracao& rotinas,
                                         db::Connection& cnQuorvan) {
    // ExecutaScript raises on failure, so if the delete trigger fails, the update trigger is never
    // attempted.
    rotinas.ExecutaScript(cnQuorvan, exclusaoFila);
    rotinas.ExecutaScript(cnQuorvan, conclusaoFila);
}

} // namespace integracao
