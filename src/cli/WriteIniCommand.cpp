/*
 * Checks that --database and --user were given and are not empty, then writes the path file at the
 * context's INI path, with an empty password when none was given, and names the file it wrote.
 */
#include "cli/WriteIniCommand.h"

#include "base/CaminhoIni.h"

#include <fmt/format.h>

namespace cli {

int runWriteIni(CliContext& context, std::ostream& out) {
    const auto& o = context.options();
    if (!o.database || o.database->empty())
        throw std::runtime_error("Informe o caminho da base de dados (--database).");
    if (!o.user || o.user->empty())
        throw std::runtime_error("Informe o nome do usuário (--user).");
    auto path = context.iniPath();
    base::gravarCaminhoIni(path, {*o.database, *o.user, o.password.value_or("")});
    out << fmt::format("Arquivo {} gravado.\n", path.string());
    return 0;
}

} // namespace cli
