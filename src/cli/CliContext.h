#pragma once

#include "conexao/ParametrosConexao.h"
#include "db/Connection.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace cli {

// What the global options say about where the database is and how to talk about it.
struct GlobalOptions {
    std::filesystem::path ini; // empty: caminho.ini beside the executable
    std::optional<std::string> database;
    std::optional<std::string> user;
    std::optional<std::string> password;
    bool traceSql = false;
};

// Opens the main connection as the console does (from caminho.ini), with the overrides of
// the command line; prints every statement to `trace` when asked, passwords as '***'.
class CliContext {
public:
    CliContext(GlobalOptions options, std::ostream& trace);

    const GlobalOptions& options() const { return options_; }
    std::filesystem::path iniPath() const;
    // The caminho.ini and substitutes of this run, for everything a command reads or writes
    // outside the database.
    conexao::OrigemCaminhoIni origem() const;
    db::ConnectionParams connectionParams() const;
    // The connection, opened on first use; failures carry the console's Portuguese text.
    db::Connection& connection();
    // Prints the statements of any connection the command opens by itself.
    void watch(db::Connection& connection);

private:
    GlobalOptions options_;
    std::ostream& trace_;
    std::unique_ptr<db::Connection> connection_;
};

} // namespace cli
