#pragma once

#include "analytics/DadosSessao.h"

#include <string>
#include <string_view>

namespace analytics {

// Names the client platform in every report.
inline constexpr std::string_view UnitRelatorio = "Sem Unit - Linux";

// The JSON body of the report of one window shown: one member a line, lines ended by CR LF.
// Values are escaped as JSON requires, so a quote in a caption or branch name still makes a
// body the service can read.
std::string CorpoRotina(const DadosSessao& sessao, std::string_view rotina);

// 14 digits as 99.999.999/9999-99, 11 as 999.999.999-99 (punctuation already stored is ignored);
// any other tax number is sent as stored.
std::string FormataCnpj(std::string_view cnpj);

} // namespace analytics
