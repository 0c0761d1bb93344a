/*
 * Writes the two catalogue lookups into a caller's query without opening it, so the caller binds
 * the named parameters and runs it.
 */
#include "integration/ConsultasTriggersIntegracao.h"

namespace integracao {

void PreparaConsultaTriggersIntegracao(db::Query& consulta) {
    // The query is closed first so that one left open by an earlier use can take new text;
    // parameter checking on turns :TABELA and the other names into bindable parameters.
    consulta.close();
    consulta.clearSql();
    consulta.setParamCheck(true);
    consulta.addLine("SELECT RDB$TRIGGERS.RDB$TRIGGER_NAME");
    consulta.addLine("FROM RDB$TRIGGERS");
    consulta.addLine("WHERE RDB$TRIGGERS.RDB$RELATION_NAME = :TABELA");
    consulta.addLine("  AND RDB$TRIGGERS.RDB$TRIGGER_NAME  = :INC");
    consulta.addLine("   OR RDB$TRIGGERS.RDB$TRIGGER_NAME  = :ALT");
    consulta.addLine("   OR RDB$TRIGGERS.RDB$TRIGGER_NAME  = :EXC");
}

void PreparaConsultaChavePrimaria(db::Query& consulta) {
    consulta.close();
    consulta.clearSql();
    consulta.setParamCheck(true);
    consulta.addLine("SELECT RDB$INDEX_SEGMENTS.RDB$FIELD_NAME");
    consulta.addLine("FROM RDB$RELATION_CONSTRAINTS");
    consulta.addLine("INNER JOIN RDB$INDEX_SEGMENTS ON RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME = "
                     "RDB$INDEX_SEGMENTS.RDB$INDEX_NAME");
    consulta.addLine("WHERE RDB$RELATION_CONSTRAINTS.RDB$RELATION_NAME   = :TABELA");
    consulta.addLine("  AND RDB$RELATION_CONSTRAINTS.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
    // A composite key yields one row per field, in its declared order.
    consulta.addLine("ORDER BY RDB$INDEX_SEGMENTS.RDB$FIELD_POSITION");
}

} // namespace integracao
