/*
 * Command-line forms of the export-log windows: listing items in a date range, showing the
 * deliveries of one item, and purging synced items. The listing drives ConsExports as the window
 * would, then pages through items in lots of ConsExports::Lote. show checks the ORDEM text before
 * querying. purge accepts only a full date; it counts without --sim and deletes with it, and calls
 * recolheExcluidos when anything went.
 */
#include "cli/ExportsCommand.h"

#include "app/LoginValues.h"
#include "base/Clock.h"
#include "cli/PromptsTexto.h"
#include "cli/RecolheExcluidos.h"
#include "exportlog/ConsExports.h"
#include "exportlog/EliminDados.h"
#include "exportlog/ExclusaoItens.h"
#include "exportlog/ValidaData.h"

#include <fmt/format.h>

#include <algorithm>

namespace cli {
namespace {

app::ContextoJanela contexto(db::Connection& conexao, app::Prompts& prompts) {
    // semLogin is static, so it stays alive for as long as any context built here.
    static const app::LoginValues semLogin;
    return {conexao, prompts, semLogin, base::systemClock(), {}};
}

// Accepts only the dd/mm/aaaa shape: ten characters, a '/' at index 2 and index 5, and digits
// everywhere else. An eight-character short form fails on length alone.
bool dataCompleta(std::string_view texto) {
    if (texto.size() != 10)
        return false;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if ((i == 2 || i == 5) ? texto[i] != '/' : (texto[i] < '0' || texto[i] > '9'))
            return false;
    return true;
}

} // namespace

std::optional<exportlog::Filtro> filtroPorNome(std::string_view nome) {
    if (nome == "todos")
        return exportlog::Filtro::Todos;
    if (nome == "nao-exportados")
        return exportlog::Filtro::NaoExportados;
    if (nome == "exportados")
        return exportlog::Filtro::Exportados;
    return std::nullopt;
}

int runExportsList(db::Connection& conexao, const std::string& de, const std::string& ate,
                   exportlog::Filtro filtro, std::ostream& out, std::ostream& err) {
    // Only the listing goes to out: every box, the "nothing found" one too, goes to err.
    PromptsTexto prompts(err, err);
    exportlog::ConsExports consulta(contexto(conexao, prompts));
    consulta.DataIni.texto = de;
    consulta.DataFim.texto = ate;
    consulta.RGCons = filtro;
    if (!consulta.BtnLocalizarClick())
        return prompts.houveFalha() ? 1 : 0;
    auto& itens = *consulta.itens();
    for (std::size_t linha = 0;; ++linha) {
        // Rows are printed until the loaded ones run out and the next lot brings none. With 250
        // loaded and 100 more fetched, the loop goes on to row 349.
        if (linha == itens.carregados() && itens.buscaMais(exportlog::ConsExports::Lote) == 0)
            break;
        const auto& item = itens.item(linha);
        out << fmt::format("{}\t{}\t{}\t{}\n", item.ordem, item.acao, item.tabela, item.chaves);
    }
    return 0;
}

int runExportsShow(db::Connection& conexao, const std::string& ordem, exportlog::Filtro filtro,
                   std::ostream& out, std::ostream& err) {
    // At most nine digits keeps the value below 2147483647, the largest 32-bit signed integer.
    if (ordem.empty() || ordem.size() > 9 ||
        !std::all_of(ordem.begin(), ordem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        err << fmt::format("ORDEM inválida: {}\n", ordem);
        return 1;
    }
    const auto entregas = exportlog::buscaEntregas(conexao, ordem, filtro, true);
    // Finding nothing is reported on err, but the command still exits 0.
    if (entregas.empty())
        err << fmt::format("Nenhuma entrega do item {} com esse critério.\n", ordem);
    for (const auto& entrega : entregas)
        out << fmt::format("{}\t{}\t{}\n", entrega.maquina, entrega.atualizou, entrega.dataAtual);
    return 0;
}

int runPurge(db::Connection& conexao, const std::string& ate, bool sim, std::ostream& out, std::ostream& err,
             bool terminal) {
    // The window completes a short date typed into its mask; a command line that deletes takes
    // none of it as a guess.
    if (!ate.empty() && !dataCompleta(ate)) {
        err << fmt::format("Data inválida para --ate: \"{}\". Informe a data completa, dd/mm/aaaa.\n", ate);
        return 1;
    }
    PromptsTexto prompts(err, err);
    exportlog::CampoData campo;
    campo.texto = ate;
    if (!exportlog::ValidaData(campo, exportlog::EliminDados::LegendaData, false,
                               base::hoje(base::systemClock()), prompts))
        return 1;
    // campo.texto, as ValidaData leaves it, is what gets converted and printed.
    const auto data = *base::converteData(campo.texto);
    // Without --sim nothing is deleted; only the counts are printed.
    if (!sim) {
        const auto contagem = exportlog::ContaItensSincronizados(conexao, data);
        out << fmt::format("Até {}: {} itens e {} entregas seriam excluídos. Use --sim para excluir.\n",
                           campo.texto, contagem.itens, contagem.entregas);
        return 0;
    }
    try {
        const auto contagem = exportlog::ExcluiItensSincronizados(conexao, data);
        out << fmt::format("Até {}: {} itens e {} entregas excluídos.\n", campo.texto, contagem.itens,
                           contagem.entregas);
        // Runs inside the try, so a failure there also gives exit 2. It is skipped when nothing
        // was deleted.
        if (contagem.itens + contagem.entregas > 0)
            recolheExcluidos(conexao, err, terminal);
    } catch (const std::exception& e) {
        err << exportlog::EliminDados::MensagemErro << '\n' << e.what() << '\n';
        // Exit 2 separates a failed deletion from a refused date, which gives 1.
        return 2;
    }
    return 0;
}

} // namespace cli
