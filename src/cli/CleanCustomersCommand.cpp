/*
 * Runs or simulates the removal of characters from customer records and prints the counts. A
 * simulation gets the counts and at most MaximoExemplos examples from SimulaLimpeza, and returns
 * without writing. A real run hands ExecutaLimpeza a progress callback only when err is a
 * terminal. The callback redraws a bar in place on one line, so that line is closed with a newline
 * before the counts are printed, or before an exception is rethrown.
 */
#include "cli/CleanCustomersCommand.h"

#include "cleanup/ExecutaLimpeza.h"
#include "cleanup/SimulaLimpeza.h"
#include "cli/BarraProgresso.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace cli {
namespace {

constexpr std::size_t MaximoExemplos = 5;

// The leading '\r' returns to the start of the line, so each draw overwrites the last one. The
// flush makes it show at once. With atual 500 of total 1000, the bar has 15 '#' and the line ends
// "500/1000".
void drawBar(std::ostream& err, std::int64_t total, std::int64_t atual) {
    err << fmt::format("\r{} {}/{}", barraProgresso(atual, total), atual, total) << std::flush;
}

} // namespace

int runCleanCustomers(db::Connection& connection, bool simular, std::ostream& out, std::ostream& err,
                      bool progressIsTerminal) {
    if (simular) {
        const auto simulacao = cleanup::SimulaLimpeza(connection, MaximoExemplos);
        const auto& c = simulacao.contagem;
        out << "Simulação: nada foi gravado.\n";
        out << fmt::format("Clientes lidos: {}\n", c.clientes);
        out << fmt::format("Clientes que seriam alterados: {}\n", c.clientesAlterados);
        out << fmt::format("Valores que seriam alterados: {}\n", c.valoresAlterados);
        if (!simulacao.exemplos.empty())
            out << "Exemplos:\n";
        for (const auto& e : simulacao.exemplos)
            out << fmt::format("  {} {}: \"{}\" -> \"{}\"\n", e.codCliente, e.coluna, e.antes, e.depois);
        return 0;
    }

    // Left unset when err is not a terminal, so no bar is drawn.
    cleanup::ProgressoLimpeza progresso;
    if (progressIsTerminal)
        progresso = [&err](std::int64_t total, std::int64_t atual) {
            // Redrawing for every row would cost more than writing it; steps of 0.1 % are enough.
            const std::int64_t passo = std::max<std::int64_t>(1, total / 1000);
            if (atual % passo == 0 || atual == total)
                drawBar(err, total, atual);
        };
    cleanup::ResultadoLimpeza c;
    try {
        c = cleanup::ExecutaLimpeza(connection, progresso);
    } catch (...) {
        if (progressIsTerminal)
            err << '\n';
        throw;
    }
    // The newline is skipped when no customer was read.
    if (progressIsTerminal && c.clientes > 0)
        err << '\n';
    out << fmt::format("Clientes lidos: {}\n", c.clientes);
    out << fmt::format("Clientes alterados: {}\n", c.clientesAlterados);
    out << fmt::format("Valores alterados: {}\n", c.valoresAlterados);
    return 0;
}

} // namespace cli
