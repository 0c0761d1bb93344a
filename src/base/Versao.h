#pragma once

#include <string_view>

namespace base {

// Shown in the main window's caption and sent with the session and the usage reports.
inline constexpr std::string_view Versao = "v.29.07dd0(RL)";

} // namespace base
