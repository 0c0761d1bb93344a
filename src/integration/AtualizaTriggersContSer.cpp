/*
 * Runs through the `triggers` table in order, probing each trigger of MVGERAL by name and, only
 * when it is already there, sending its full CREATE OR ALTER text to ExecutaComando. The texts
 * differ only in their guard, so insert, update and delete of stock movements all reach
 * PChecaQuantidadeSeries unless the row carries INTEGOFFLINE = "S". Nothing here keeps state
 * between calls, so running it again simply rewrites the same bodies.
 */
#include "integration/AtualizaTriggersContSer.h"

#include <string>

namespace integracao {
namespace {

// COALESCE turns a NULL INTEGOFFLINE into "N", so a row without the flag is still checked; only
// the exact value "S" skips the check.
constexpr std::string_view biContSer = " CREATE OR ALTER TRIGGER MVGERAL_BI_CONTSER FOR MVGERAL\r"
                                       " ACTIVE BEFORE INSERT POSITION 0\r"
                                       " AS\r"
                                       " BEGIN\r"
                                       "    If (COALESCE(NEW.INTEGOFFLINE,\"N\") <> \"S\") Then\r"
                                       "       execute procedure PChecaQuantidadeSeries(New.CodEmpresa,\r"
                                       "                                                New.CodigoAgente,\r"
                                       "                                                New.Documento,\r"
                                       "                                                New.CodProd,\r"
                                       "                                                New.TipoMov,\r"
                                       "                                                New.Quantidade);\r"
                                       " END";

// The update check also stays off when either the old or the new Turno is "%"; a NULL Turno counts
// as not "%". The procedure gets the new values, so it sees the quantity after the change.
constexpr std::string_view buContSer = " CREATE OR ALTER TRIGGER MVGERAL_BU_CONTSER FOR MVGERAL\r"
                                       " ACTIVE BEFORE UPDATE POSITION 0\r"
                                       " AS\r"
                                       " BEGIN\r"
                                       "    If ((Old.Turno is Null or Old.Turno <> \"%\")  And\r"
                                       "        (New.Turno is Null or New.Turno <> \"%\")  And\r"
                                       "        (COALESCE(NEW.INTEGOFFLINE,\"N\") <> \"S\")) Then\r"
                                       "       execute procedure PChecaQuantidadeSeries(New.CodEmpresa,\r"
                                       "                                                New.CodigoAgente,\r"
                                       "                                                New.Documento,\r"
                                       "                                                New.CodProd,\r"
                                       "                                                New.TipoMov,\r"
                                       "                                                New.Quantidade);\r"
                                       " END";

// The delete check reads the flag and key from Old and passes 0 as the quantity, as the movement
// is going away.
constexpr std::string_view bdContSer = " CREATE OR ALTER TRIGGER MVGERAL_BD_CONTSER FOR MVGERAL\r"
                                       " ACTIVE BEFORE DELETE POSITION 0\r"
                                       " AS\r"
                                       " BEGIN\r"
                                       "    If (COALESCE(OLD.INTEGOFFLINE,\"N\") <> \"S\") Then\r"
                                       "       execute procedure PChecaQuantidadeSeries(Old.CodEmpresa,\r"
                                       "                                                Old.CodigoAgente,\r"
                                       "                                                Old.Documento,\r"
                                       "                                                Old.CodProd,\r"
                                       "                                                Old.TipoMov,0);\r"
                                       " END";

// nome is what the existence probe looks for and must match the trigger named inside texto, or the
// probe and the statement would concern different triggers.
struct TriggerContSer {
    std::string_view nome;
    std::string_view texto;
};

// Array order is execution order: insert, then update, then delete.
constexpr TriggerContSer triggers[] = {
    {"MVGERAL_BI_CONTSER", biContSer},
    {"MVGERAL_BU_CONTSER", buContSer},
    {"MVGERAL_BD_CONTSER", bdContSer},
};

} // namespace

void AtualizaTriggersContSer(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& cnQuorvan,
                             db::Query& query) {
    // Each text commits on its own, so a failure on the update trigger leaves the insert trigger
    // already rewritten; the loop stops there and the delete trigger keeps its old body.
    for (const auto& trigger : triggers)
        if (rotinas.fbExisteObjeto(cnQuorvan, std::string(trigger.nome), "MVGERAL", schema::tipo::trigger))
            rotinas.ExecutaComando(cnQuorvan, query, std::string(trigger.texto));
}

} // namespace integracao
