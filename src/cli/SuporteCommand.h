#pragma once

#include "cli/CliContext.h"

#include <filesystem>
#include <ostream>

namespace cli {

// "integweb suporte pacote [ARQUIVO.zip]": one zip for support staff, holding only
//   versao.txt     the program's version
//   info.txt       what "info" says of the database
//   status.json    what "status --json" says
//   esquema.txt    the integration schema: tables with columns, triggers with state, procedures
//   config.txt     what "config show" says, passwords and codes as "***"
//   ini/           caminho.ini, aliases.ini and suporte.ini, credentials as "***"
//   log/           the files of the log folder written in the last 7 days
// A part that cannot be read (no database, say) holds the reason instead ({"erro": ...} in the
// JSON). The zip is its
// owner's alone (0600). Without a name: suporte-integweb-<data>-<hora>.zip here. Exit 0 when
// written, 2 when it could not be.
int runSuportePacote(CliContext& context, std::filesystem::path destino, std::ostream& out,
                     std::ostream& err);

} // namespace cli
