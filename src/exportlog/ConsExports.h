#pragma once

#include "app/ContextoJanela.h"
#include "exportlog/CampoData.h"
#include "exportlog/ConsultaItens.h"
#include "exportlog/Filtro.h"
#include "exportlog/ItensExportados.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace exportlog {

// The exported-items browser without its widgets: a period, a filter, the items with a delivery
// row in the period and the deliveries of the chosen item. It only reads. The form copies its
// fields in before each action and shows what is here after it.
class ConsExports {
public:
    static constexpr std::string_view Legenda = "Consulta Itens Exportados";
    static constexpr std::string_view LegendaIni = "Data Inicial";
    static constexpr std::string_view LegendaFim = "Data Final";
    // An empty period stands for every delivery ever made.
    static constexpr std::string_view InicioPadrao = "01/01/1950";
    static constexpr std::string_view FimPadrao = "01/01/2999";
    static constexpr std::string_view MensagemNadaEncontrado =
        "Não foi encontrado nenhum item com esses critérios.";
    // Items read at once: a screenful and some.
    static constexpr std::size_t Lote = 100;

    explicit ConsExports(const app::ContextoJanela& contexto);

    CampoData DataIni;
    CampoData DataFim;
    Filtro RGCons = Filtro::Todos;
    std::string LbCons;

    // The items of the last search; null while the grid is empty. Shared with whatever shows
    // them, so that a grid never points at a result this window has dropped.
    const std::shared_ptr<ItensExportados>& itens() const { return itens_; }
    // The deliveries shown.
    const std::vector<Entrega>& maquinas() const { return maquinas_; }

    // Leaving a date field checks it only when it was left with Enter.
    bool DataIniExit(bool comEnter) { return !comEnter || ValidaDataInicial(); }
    bool DataFimExit(bool comEnter) { return !comEnter || ValidaDataFinal(); }
    bool ValidaDataInicial();
    bool ValidaDataFinal();

    // "&Localizar": true when items were found; the first one's deliveries are then shown.
    bool BtnLocalizarClick();
    // A click on the items grid: the deliveries of the item on that row.
    void GridConsClick(std::size_t linha);
    void CarregaMaquinas(const std::string& ordem);
    // "Lim&par": empty dates, empty grids, filter back to "Todos".
    void BtnLimparClick();
    // Esc: empties the window while a start date is typed; true when the window is to close.
    bool Escape();

    // The statement of the last search (for the CLI and the tests).
    const std::string& sqlUltimaBusca() const { return sqlUltimaBusca_; }

private:
    app::ContextoJanela contexto_;
    std::shared_ptr<ItensExportados> itens_;
    std::vector<Entrega> maquinas_;
    std::string sqlUltimaBusca_;
};

} // namespace exportlog
