#pragma once

#include <string>

namespace CLI {
class App;
class Error;
} // namespace CLI

namespace cli {

// The exit code of every usage error (unknown command or option, missing or malformed value),
// whatever the parser's own code.
inline constexpr int SaidaUsoIncorreto = 2;

// The command line speaks Portuguese, as the console does: the help's headings and the usage
// errors of the argument parser. Global options (--ini, --database, --user, --password,
// --password-file, --trace-sql) are taken after the subcommand as well as before it. Call before adding
// subcommands: they inherit both settings.
void configuraUso(CLI::App& app);

// Once every subcommand is added: the help lists commands under "Comandos" and options under
// "Opções" at every level (the parser's own groups are English and set per command).
void concluiUso(CLI::App& app);

// A usage error of the parser in Portuguese, with the parser's own detail where it names
// options or arguments.
std::string mensagemUso(const CLI::Error& erro);

} // namespace cli
