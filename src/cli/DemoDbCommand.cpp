/*
 * Creates the demo database at an absolute path and, when iniOut is given, writes a caminho.ini
 * pointing at it. The user defaults to SYSDBA and the password to masterkey when they were not
 * given.
 */
#include "cli/DemoDbCommand.h"

#include "base/CaminhoIni.h"
#include "demo/DemoDatabase.h"

#include <fmt/format.h>

namespace cli {

int runDemoDbCreate(CliContext& context, const std::filesystem::path& path,
                    const std::filesystem::path& iniOut, std::ostream& out) {
    // Made absolute, so the path printed and written to the ini does not depend on the working
    // directory.
    auto target = std::filesystem::absolute(path);
    const auto& o = context.options();
    demo::createDemoDatabase(target, true, o.user.value_or("SYSDBA"));
    out << fmt::format("Banco de demonstração criado em {}\n", target.string());
    if (!iniOut.empty()) {
        base::gravarCaminhoIni(
            iniOut, {target.string(), o.user.value_or("SYSDBA"), o.password.value_or("masterkey")});
        out << fmt::format("Arquivo {} gravado.\n", iniOut.string());
    }
    return 0;
}

} // namespace cli
