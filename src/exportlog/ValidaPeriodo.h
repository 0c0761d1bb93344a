#pragma once

#include "app/Prompts.h"
#include "base/Datas.h"
#include "exportlog/CampoData.h"

#include <string_view>

namespace exportlog {

// Which field of a period is being checked.
enum class QualData { Ini, Fim };

// Checks the field `qual` of the period dataIni..dataFim; true when it is acceptable. Both texts
// are completed (CompletaData) first. A wrong field is reported in an "Alerta" box named after
// its caption ("Data inicial inválida.", "Data final não pode ficar em branco.", "Data inicial
// não pode ser maior que data final."...), emptied when it held something wrong, and given the
// focus when `foco` says so. The other field's faults are left to its own check. Disabled
// fields are not checked.
bool ValidaPeriodo(CampoData& dataIni, CampoData& dataFim, std::string_view legendaIni, bool foco,
                   QualData qual, std::string_view legendaFim, base::Data hoje, app::Prompts& prompts);

} // namespace exportlog
