#pragma once

#include "integration/SituacaoIntegracao.h"

#include <string>

namespace cli {

// "integweb status --json": the same findings as the text form, for scripts and the support
// bundle. Texts are UTF-8; absent counts (no table to count in) are null.
std::string situacaoJson(const integracao::SituacaoIntegracao& situacao);

} // namespace cli
