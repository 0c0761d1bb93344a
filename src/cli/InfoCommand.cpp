/*
 * Prints six labelled facts about the open connection and the client library, one per line with
 * the values aligned in a column, and returns 0 whenever it returns; it only reads from the
 * connection.
 */
#include "cli/InfoCommand.h"

#include <fmt/format.h>

namespace cli {

int runInfo(CliContext& context, std::ostream& out) {
    auto& c = context.connection();
    out << fmt::format("Banco de dados:               {}\n", c.params().database);
    out << fmt::format("Versão do servidor:           {}\n", c.engineVersion());
    out << fmt::format("ODS:                          {}\n", c.odsVersion());
    out << fmt::format("Dialeto SQL:                  {}\n", c.dialect());
    out << fmt::format("Biblioteca cliente:           {}\n", db::Connection::clientVersion());
    out << fmt::format("Conjunto de caracteres:       {}\n", c.params().charset);
    return 0;
}

} // namespace cli
