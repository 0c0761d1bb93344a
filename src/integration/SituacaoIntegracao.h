#pragma once

#include "db/Connection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace integracao {

// One thing checked: its name, whether it is in order, and what is wrong (or worth knowing).
struct ItemSituacao {
    std::string nome;
    bool ok = true;
    std::string detalhe;
};

// Deliveries not yet made to one machine.
struct PendenciaMaquina {
    std::string maquina;
    std::int64_t quantidade = 0;
    std::string maisAntiga; // date of the oldest, as the server gives it
};

// What of the integration is in place in a database: its tables, generators and procedures,
// the capture switch, the size of the change log, the tables carrying capture triggers with
// the state of each trigger, and the deliveries waiting per machine. Pending deliveries are
// information, not problems.
struct SituacaoIntegracao {
    std::string servidor;
    std::string ods;
    std::string banco;
    std::vector<ItemSituacao> tabelas;
    std::vector<ItemSituacao> generators;
    std::vector<ItemSituacao> procedures;
    ItemSituacao integGeral{"PARATLM.INTEGGERAL", true, {}};
    std::optional<std::int64_t> itensMvIntegGeral;  // none without the table
    std::vector<ItemSituacao> tabelasCapturadas;     // in name order
    // ERP triggers a run switched off and died before switching on again: the ERP works
    // without them (defaults, numbering, checks of its own) until the next upgrade.
    std::vector<ItemSituacao> triggersInativas;
    std::optional<std::vector<PendenciaMaquina>> pendencias; // none without INTEGMAQUINA

    int problemas() const;
};

SituacaoIntegracao LeSituacaoIntegracao(db::Connection& conexao);

} // namespace integracao
