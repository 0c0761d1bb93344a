#pragma once

#include "base/VersaoProjeto.h"

#include <string_view>

namespace base {

// Shown in the main window's caption and by "integweb --version", sent with the session and the
// usage reports. Comes from the project's version in CMakeLists.txt, as the package's does.
inline constexpr std::string_view Versao = INTEGWEB_VERSAO_EXIBIDA;

// The same version as the Debian package numbers it.
inline constexpr std::string_view VersaoPacote = INTEGWEB_VERSAO_PACOTE;

} // namespace base
