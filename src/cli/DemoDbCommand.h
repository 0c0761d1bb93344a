#pragma once

#include "cli/CliContext.h"

#include <filesystem>
#include <ostream>

namespace cli {

// "integweb demo-db create PATH [--ini-out PATH]": builds the demo ERP database and, when
// asked, a caminho.ini that points at it.
int runDemoDbCreate(CliContext& context, const std::filesystem::path& path,
                    const std::filesystem::path& iniOut, std::ostream& out);

} // namespace cli
