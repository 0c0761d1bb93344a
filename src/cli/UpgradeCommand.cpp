#include "cli/UpgradeCommand.h"

#include "db/Query.h"
#include "integration/AtualizaCamposIntegracao.h"
#include "integration/AtualizaDataSincTransfEstoque.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <cctype>
#include <fmt/format.h>

namespace cli {
namespace {

// Probes and reads leave the database as it was; everything else changed it.
bool changesTheDatabase(const std::string& sql) {
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    std::string head;
    for (; i < sql.size() && head.size() < 6; ++i)
        head.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i]))));
    return head != "SELECT";
}

std::string oneLine(const std::string& sql) {
    std::string out;
    for (char c : sql)
        out.push_back(c == '\r' || c == '\n' ? ' ' : c);
    return out;
}

void drawBar(std::ostream& err, int step, int total, std::string_view what) {
    constexpr int width = 30;
    int filled = total > 0 ? step * width / total : width;
    std::string text(what.substr(0, 40));
    err << fmt::format("\r[{}{}] {:>2}/{} {:<40}", std::string(filled, '#'), std::string(width - filled, ' '),
                       step, total, text)
        << std::flush;
}

} // namespace

int runUpgrade(db::Connection& c, std::ostream& out, std::ostream& err, bool progressIsTerminal) {
    schema::TRotinasComunsConfiguracao rotinas(c);
    db::Query query(c);
    int changes = 0;
    int queries = 0;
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
    integracao::ProgressoAtualizacao progress;
    if (progressIsTerminal)
        progress = [&](int step, int total, std::string_view what) { drawBar(err, step, total, what); };

    bool fillDataSinc = false;
    int rc = 0;
    try {
        auto result = integracao::AtualizaCamposIntegracao(rotinas, c, query, progress);
        if (progressIsTerminal)
            err << '\n';
        for (const auto& warning : result.avisos)
            err << warning << '\n';
        fillDataSinc = !result.dataSincExistia;
    } catch (const integracao::ErroAtualizacaoCampos& e) {
        if (progressIsTerminal)
            err << '\n';
        err << e.what() << '\n';
        fillDataSinc = e.adicionouDataSinc();
        rc = 1;
    }
    if (fillDataSinc) {
        try {
            integracao::AtualizaDataSincTransfEstoque(rotinas, c);
        } catch (const std::exception& e) {
            err << e.what() << '\n';
            rc = 1;
        }
    }
    c.removeObserver(handle);
    // The count is of statements sent, not of changes found: the default fills and their
    // trigger switches run on every opening even when there is nothing left to fill.
    out << fmt::format("{}: {} instrução(ões) de alteração enviada(s), {} consulta(s).\n",
                       rc == 0 ? "Atualização concluída" : "Atualização interrompida", changes, queries);
    return rc;
}

} // namespace cli
