/*
 * Builds the run's connection settings from caminho.ini and the command-line overrides, and opens
 * the main connection once, on first use. connectionParams reads the ini through origem and turns
 * a missing file into a connection error with a hint. connection() logs and wraps any failure to
 * open, and keeps the connection only after it opened. watch attaches the SQL trace only when
 * --trace-sql was given.
 */
#include "cli/CliContext.h"

#include "base/CaminhoIni.h"
#include "conexao/ParametrosConexao.h"
#include "db/Error.h"
#include "db/SenhasOcultas.h"
#include "log/TLogArquivo.h"

#include <fmt/format.h>
#include <ostream>

namespace cli {

CliContext::CliContext(GlobalOptions options, std::ostream& trace)
    : options_(std::move(options)), trace_(trace) {}

std::filesystem::path CliContext::iniPath() const {
    return options_.ini.empty() ? base::caminhoIniPadrao() : options_.ini;
}

conexao::OrigemCaminhoIni CliContext::origem() const {
    // The --database, --user and --password values become substitutes for what the ini holds;
    // options not given stay empty.
    return {iniPath(), {.caminho = options_.database, .usuario = options_.user, .senha = options_.password}};
}

db::ConnectionParams CliContext::connectionParams() const {
    try {
        const auto o = origem();
        return conexao::parametrosConexao(conexao::lerDadosCaminhoIni(o.arquivo, o.substitutos));
    } catch (const conexao::ErroCaminhoIni& e) {
        // Only a missing file gets the hint; every other ini error propagates unchanged.
        if (e.motivo() != conexao::ErroCaminhoIni::Motivo::ArquivoAusente)
            throw;
        // std::throw_with_nested keeps the original ErroCaminhoIni reachable as the nested
        // exception inside the ErroConexao.
        std::throw_with_nested(conexao::ErroConexao(
            std::string(e.what()) +
            " Informe o banco com --database ou crie o arquivo com 'integweb demo-db create' ou pelo console."));
    }
}

db::Connection& CliContext::connection() {
    if (!connection_) {
        auto c = std::make_unique<db::Connection>(connectionParams());
        // The observer is attached before open, so whatever the connection reports while opening
        // already reaches the trace.
        watch(*c);
        try {
            c->open();
        } catch (const db::Error& e) {
            // The console's no-connection text is joined with the driver's message, written to the
            // log file, and then thrown.
            auto text = fmt::format("{}\n{}", conexao::TextoSemConexao, e.what());
            logs::LogArquivo().Erro("integweb", text);
            std::throw_with_nested(conexao::ErroConexao(text));
        }
        // connection_ is set only after open succeeded, so after a failure it stays empty and the
        // next call tries again.
        connection_ = std::move(c);
    }
    return *connection_;
}

void CliContext::watch(db::Connection& connection) {
    if (!options_.traceSql)
        return;
    // The observer captures this and writes to trace_, so a watched connection must not outlive
    // this context.
    connection.addObserver([this](const db::StatementEvent& evento) {
        // A trace goes to screens, logs and tickets: no password, nor a code that turns back into one.
        const auto e = db::semSenhas(evento);
        trace_ << "SQL> " << e.sql << '\n';
        for (const auto& [name, value] : e.params)
            trace_ << "     :" << name << " = " << (db::isNull(value) ? "NULL" : db::asString(value)) << '\n';
        trace_.flush();
    });
}

} // namespace cli
