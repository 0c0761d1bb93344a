/*
 * Holds the state of the exported-items search and runs its actions. The date checks complete or
 * validate the period, a search builds the items query and loads its first batch, and a row click
 * loads that item's deliveries. The form must copy DataIni, DataFim and RGCons in before calling
 * an action, and it reads the results from itens_, maquinas_, LbCons and sqlUltimaBusca_.
 */
#include "exportlog/ConsExports.h"

#include "exportlog/ValidaPeriodo.h"

namespace exportlog {

ConsExports::ConsExports(const app::ContextoJanela& contexto) : contexto_(contexto) {}

bool ConsExports::ValidaDataInicial() {
    // An empty start date becomes 01/01/1950 without a check, so a search with no dates covers
    // every delivery.
    if (DataIni.vazio()) {
        DataIni.texto = InicioPadrao;
        return true;
    }
    return ValidaPeriodo(DataIni, DataFim, LegendaIni, true, QualData::Ini, LegendaFim,
                         base::hoje(contexto_.relogio), contexto_.prompts);
}

bool ConsExports::ValidaDataFinal() {
    if (DataFim.vazio()) {
        DataFim.texto = FimPadrao;
        return true;
    }
    return ValidaPeriodo(DataIni, DataFim, LegendaIni, true, QualData::Fim, LegendaFim,
                         base::hoje(contexto_.relogio), contexto_.prompts);
}

bool ConsExports::BtnLocalizarClick() {
    // A start date that fails stops here, and the end date is then not checked.
    if (!ValidaDataInicial() || !ValidaDataFinal())
        return false;
    // Both checks passed, so both texts are dates.
    const auto inicio = base::converteData(DataIni.texto);
    const auto fim = base::converteData(DataFim.texto);
    sqlUltimaBusca_ = sqlItens(*inicio, *fim, RGCons);
    // Built aside: a failing search leaves the grids as they were.
    auto encontrados = std::make_shared<ItensExportados>(contexto_.conexao, sqlUltimaBusca_, Lote);
    // The label follows the filter even when nothing is found.
    LbCons = textoLbCons(RGCons);
    if (encontrados->vazio()) {
        itens_.reset();
        maquinas_.clear();
        contexto_.prompts.message(app::Icon::Information, app::TituloInformacao, MensagemNadaEncontrado);
        return false;
    }
    itens_ = std::move(encontrados);
    GridConsClick(0);
    return true;
}

void ConsExports::GridConsClick(std::size_t linha) {
    // Clicks before any search, or past the rows loaded so far, do nothing.
    if (!itens_ || linha >= itens_->carregados())
        return;
    const std::string& ordem = itens_->item(linha).ordem;
    if (!ordem.empty())
        CarregaMaquinas(ordem);
}

void ConsExports::CarregaMaquinas(const std::string& ordem) {
    auto entregas = buscaEntregas(contexto_.conexao, ordem, RGCons);
    // No delivery with the filter's state: the grid keeps what it showed.
    if (!entregas.empty())
        maquinas_ = std::move(entregas);
}

void ConsExports::BtnLimparClick() {
    DataIni.esvazia();
    DataFim.esvazia();
    itens_.reset();
    maquinas_.clear();
    RGCons = Filtro::Todos;
}

bool ConsExports::Escape() {
    if (DataIni.vazio())
        return true;
    BtnLimparClick();
    return false;
}

} // namespace exportlog
