#pragma once

#include "schema/TRotinasComunsConfiguracao.h"

#include <string>

namespace integracao {

// The three CREATE TRIGGER statements that report the changes of a table to
// PGRAVA_MVINTEGGERAL. Lines are separated by a single CR, and the server keeps them so.
struct TextosTriggersIntegracao {
    std::string inclusao;  // T_INC, after insert: "I" with the new key
    std::string alteracao; // T_ALT, after update: depends on the table
    std::string exclusao;  // T_EXC, after delete: "E" with the old key
};

// campos: the primary-key fields in key order, unused slots empty; at least the first is
// filled. The table name is written as given, so pass it as the system tables hold it.
TextosTriggersIntegracao MontaTriggersIntegracao(const std::string& tabela,
                                                 const schema::ChavePrimaria& campos);

} // namespace integracao
