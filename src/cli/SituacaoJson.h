#pragma once

#include "integration/SituacaoIntegracao.h"

#include <string>
#include <string_view>

namespace cli {

// "integweb status --json": the same findings as the text form, for scripts and the support
// bundle. Texts are UTF-8; absent counts (no table to count in) are null.
std::string situacaoJson(const integracao::SituacaoIntegracao& situacao);

// Why the situation could not be read, in the same form: {"erro": "..."}.
std::string erroJson(std::string_view motivo);

} // namespace cli
