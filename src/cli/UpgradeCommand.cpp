/*
 * Brings the integration schema up to date under a database-wide lock and reports every writing
 * statement it sends. runUpgrade first takes BloqueioAtualizacao, then registers a statement
 * observer on the connection that counts reads and prints everything else. It runs the field
 * upgrade, then the capture core and generator steps, and last the completion of pending work,
 * collecting each failure along the way. The observer is removed and the lock released before
 * purged rows are collected; the summary line and the exit code come from the counters.
 */
#include "cli/UpgradeCommand.h"

#include "base/HostName.h"
#include "cli/BarraProgresso.h"
#include "cli/RecolheExcluidos.h"
#include "db/Query.h"
#include "integration/AtualizaCamposIntegracao.h"
#include "integration/BloqueioAtualizacao.h"
#include "integration/ConcluiPendencias.h"
#include "integration/ConfiguraGenerators.h"
#include "integration/GaranteNucleoCaptura.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <cctype>
#include <cstdint>
#include <fmt/format.h>
#include <optional>

namespace cli {
namespace {

// Probes and reads leave the database as it was; everything else changed it.
bool changesTheDatabase(const std::string& sql) {
    // Looks only at the first six non-blank characters: "  select 1" counts as a query, and
    // anything else, EXECUTE PROCEDURE for example, counts as a change.
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    std::string head;
    for (; i < sql.size() && head.size() < 6; ++i)
        head.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i]))));
    return head != "SELECT";
}

// Each printed statement must take exactly one output line, so both kinds of line break become
// spaces.
std::string oneLine(const std::string& sql) {
    std::string out;
    for (char c : sql)
        out.push_back(c == '\r' || c == '\n' ? ' ' : c);
    return out;
}

// The leading \r redraws the bar in place. The label is cut and padded to 40 characters, so a
// shorter label fully covers the longer one before it.
void drawBar(std::ostream& err, int step, int total, std::string_view what) {
    err << fmt::format("\r{} {:>2}/{} {:<40}", barraProgresso(step, total), step, total, what.substr(0, 40))
        << std::flush;
}

} // namespace

int runUpgrade(db::Connection& c, std::ostream& out, std::ostream& err, bool progressIsTerminal,
               std::chrono::milliseconds lockWait) {
    std::optional<integracao::BloqueioAtualizacao> lock;
    try {
        // If another run still holds the lock after lockWait, the run ends here with 1 before
        // anything is sent.
        lock.emplace(c, lockWait, base::computerName());
    } catch (const integracao::ErroAtualizacaoEmAndamento& e) {
        err << e.what() << '\n';
        return 1;
    }

    schema::TRotinasComunsConfiguracao rotinas(c);
    db::Query query(c);
    int changes = 0;
    int queries = 0;
    // Every statement sent while the observer is registered is counted. Only those that
    // changesTheDatabase takes for writes are printed, and before that the terminal line is
    // blanked with 80 spaces so the statement does not land on top of the bar.
    int handle = c.addObserver([&](const db::StatementEvent& e) {
        if (!changesTheDatabase(e.sql)) {
            ++queries;
            return;
        }
        ++changes;
        if (progressIsTerminal)
            err << '\r' << std::string(80, ' ') << '\r';
        out << oneLine(e.sql) << '\n';
    });
    // Left unset when stderr is not a terminal, so no bar is drawn into redirected output.
    integracao::ProgressoAtualizacao progress;
    if (progressIsTerminal)
        progress = [&](int step, int total, std::string_view what) { drawBar(err, step, total, what); };

    // Every failure counts, also those of the steps after which the upgrade goes on.
    int failed = 0;
    auto report = [&](const std::string& text) {
        err << text << '\n';
        ++failed;
    };
    bool interrupted = false;
    std::int64_t purged = 0;
    try {
        // ErroAtualizacaoCampos stops the later schema steps. Warnings returned in avisos count as
        // failures but let the run go on.
        auto result = integracao::AtualizaCamposIntegracao(rotinas, c, query, progress);
        purged = result.linhasPurgadas;
        // Ends the bar's line so the warnings start on a line of their own.
        if (progressIsTerminal)
            err << '\n';
        for (const auto& warning : result.avisos)
            report(warning);
    } catch (const integracao::ErroAtualizacaoCampos& e) {
        if (progressIsTerminal)
            err << '\n';
        report(e.what());
        interrupted = true;
    }
    // Skipped after an interruption, whereas ConcluiPendencias below runs in every case.
    if (!interrupted) {
        try {
            integracao::GaranteNucleoCaptura(rotinas, c, query, integracao::Captura::Mantem);
            if (auto warning = integracao::ConfiguraGenerators(rotinas, c, query))
                report(*warning);
        } catch (const std::exception& e) {
            report(e.what());
        }
    }
    for (const auto& failure : integracao::ConcluiPendencias(rotinas, c))
        report(failure);
    // Removed before the lock goes, so neither its release nor the collection below is printed or
    // counted.
    c.removeObserver(handle);
    // The lock's transaction would keep the purged versions alive: collect them after it.
    lock.reset();
    // purged stays 0 when the field upgrade was interrupted, so collection runs only after a
    // completed field step that removed rows.
    if (purged > 0)
        recolheExcluidos(c, err, progressIsTerminal);
    // The count is of statements sent, not of changes found: the default fills and their
    // trigger switches run on every opening even when there is nothing left to fill.
    const auto head = interrupted ? std::string("Atualização interrompida")
                      : failed    ? std::string("Atualização concluída com erros")
                                  : std::string("Atualização concluída");
    const auto failures = failed ? fmt::format("{} passo(s) com falha; ", failed) : std::string();
    out << fmt::format("{}: {}{} instrução(ões) de alteração enviada(s), {} consulta(s).\n", head, failures,
                       changes, queries);
    // An interruption was also reported, so it too gives exit 1.
    return failed == 0 ? 0 : 1;
}

} // namespace cli
