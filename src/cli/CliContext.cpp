#include "cli/CliContext.h"

#include "base/CaminhoIni.h"
#include "db/Error.h"
#include "log/TLogArquivo.h"

#include <fmt/format.h>
#include <ostream>

namespace cli {

CliContext::CliContext(GlobalOptions options, std::ostream& trace)
    : options_(std::move(options)), trace_(trace) {}

std::filesystem::path CliContext::iniPath() const {
    return options_.ini.empty() ? base::caminhoIniPadrao() : options_.ini;
}

db::ConnectionParams CliContext::connectionParams() const {
    db::ConnectionParams p;
    // With every value given on the command line the INI file is not needed at all.
    bool needIni = !(options_.database && options_.user && options_.password);
    if (needIni) {
        auto path = iniPath();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            throw std::runtime_error(
                fmt::format("Arquivo {} não encontrado. Informe o banco com --database ou crie o arquivo com "
                            "'integweb demo-db create' ou pelo console.",
                            path.string()));
        auto ini = base::lerCaminhoIni(path);
        p.database = ini.caminho;
        p.user = ini.usuario;
        p.password = ini.senha;
    }
    if (options_.database)
        p.database = *options_.database;
    if (options_.user)
        p.user = *options_.user;
    if (options_.password)
        p.password = *options_.password;
    return p;
}

db::Connection& CliContext::connection() {
    if (!connection_) {
        auto c = std::make_unique<db::Connection>(connectionParams());
        watch(*c);
        try {
            c->open();
        } catch (const db::Error& e) {
            auto text =
                fmt::format("Impossível conectar ao banco de dados pelo seguinte motivo: \n{}", e.what());
            logs::LogArquivo().Erro("integweb", text);
            throw std::runtime_error(text);
        }
        connection_ = std::move(c);
    }
    return *connection_;
}

void CliContext::watch(db::Connection& connection) {
    if (!options_.traceSql)
        return;
    connection.addObserver([this](const db::StatementEvent& e) {
        trace_ << "SQL> " << e.sql << '\n';
        for (const auto& [name, value] : e.params)
            trace_ << "     :" << name << " = " << (db::isNull(value) ? "NULL" : db::asString(value)) << '\n';
        trace_.flush();
    });
}

} // namespace cli
