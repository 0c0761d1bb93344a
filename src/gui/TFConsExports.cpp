/*
 * Builds the export-items query dialog and passes its controls to exportlog::ConsExports. Each
 * handler makes one round trip: copiaCampos copies the two dates and the chosen filter into the
 * logic, a logic method runs, and mostra writes the fields, the label and the deliveries back.
 * What the screen ends up showing is therefore always the logic's values. The items grid and the
 * deliveries grid each read a model that is refilled from the logic's results. Localizar, grid
 * clicks and Escape run inside runGuarded.
 */
#include "gui/TFConsExports.h"

#include "gui/Controles.h"
#include "gui/DateMaskEdit.h"
#include "gui/ErrorDisplay.h"
#include "gui/FocoEm.h"
#include "gui/KeyPreview.h"
#include "gui/ModeloEntregas.h"
#include "gui/ModeloItensExportados.h"
#include "gui/SaidaComEnter.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>

namespace gui {
namespace {

// Makes a read-only grid over a model: whole rows are selected one at a time, cells never go into
// editing, and the last column takes the spare width.
QTableView* grade(const char* nome, QAbstractItemModel* modelo, QWidget* parent) {
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // Rows of one height need no measuring: a grid over a million items scrolls at once.
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TFConsExports::TFConsExports(const app::ContextoJanela& contexto, QWidget* parent)
    : QDialog(parent), contexto_(contexto), logica_(contexto_) {
    setObjectName(QStringLiteral("FConsExports"));
    setWindowTitle(qt(exportlog::ConsExports::Legenda));

    DataIni = new DateMaskEdit(this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataFim = new DateMaskEdit(this);
    DataFim->setObjectName(QStringLiteral("DataFim"));

    RGCons = new QGroupBox(QStringLiteral("Filtrar por: "), this);
    RGCons->setObjectName(QStringLiteral("RGCons"));
    filtro_ = new QButtonGroup(this);
    auto* opcoes = new QHBoxLayout(RGCons);
    // Each radio button's id in the group is its index in exportlog::ItensFiltro, which is what
    // lets copiaCampos and mostra cast between the checked id and exportlog::Filtro.
    for (std::size_t i = 0; i < exportlog::ItensFiltro.size(); ++i) {
        auto* opcao = new QRadioButton(qt(exportlog::ItensFiltro[i]), RGCons);
        filtro_->addButton(opcao, static_cast<int>(i));
        opcoes->addWidget(opcao);
    }
    // Checking the first option at the start means an option is already checked when copiaCampos
    // first reads the group.
    filtro_->button(0)->setChecked(true);

    modeloItens_ = new ModeloItensExportados(this);
    modeloMaquinas_ = new ModeloEntregas(this);
    GridCons = grade("GridCons", modeloItens_, this);
    GridMaquinas = grade("GridMaquinas", modeloMaquinas_, this);
    LbCons = new QLabel(this);
    LbCons->setObjectName(QStringLiteral("LbCons"));

    BtnLocalizar = botao("BtnLocalizar", QStringLiteral("&Localizar"), this);
    BtnLimpar = botao("BtnLimpar", QStringLiteral("Lim&par"), this);
    BtnSair = botao("BtnSair", QStringLiteral("&Sair"), this);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período"), this));
    periodo->addWidget(DataIni);
    periodo->addWidget(new QLabel(QStringLiteral(" a "), this));
    periodo->addWidget(DataFim);
    periodo->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(LbCons);
    botoes->addStretch();
    botoes->addWidget(BtnLocalizar);
    botoes->addWidget(BtnLimpar);
    botoes->addWidget(BtnSair);
    auto* grid = new QGridLayout(this);
    grid->addLayout(periodo, 0, 0);
    grid->addWidget(RGCons, 0, 1);
    grid->addWidget(GridCons, 1, 0);
    grid->addWidget(GridMaquinas, 1, 1);
    grid->addLayout(botoes, 2, 0, 1, 2);
    // The items grid gets three parts of the width for each one part of the deliveries grid.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    resize(760, 460);

    // Through these callbacks the logic can put the focus on either date field without knowing the
    // widgets.
    logica_.DataIni.foco = focoEm(DataIni);
    logica_.DataFim.foco = focoEm(DataFim);

    keyPreview_ = new KeyPreview(this);
    keyPreview_->setEscape([this] { runGuarded([this] { Escape(); }); });
    // Leaving a date field with Enter lets the logic check that date at once, and mostra then
    // shows whatever text the logic kept for it.
    aoSairComEnter(DataIni, *keyPreview_, [this] {
        copiaCampos();
        logica_.DataIniExit(true);
        mostra();
    });
    aoSairComEnter(DataFim, *keyPreview_, [this] {
        copiaCampos();
        logica_.DataFimExit(true);
        mostra();
    });
    connect(BtnLocalizar, &QPushButton::clicked, this,
            [this] { runGuarded([this] { BtnLocalizarClick(); }); });
    connect(BtnLimpar, &QPushButton::clicked, this, [this] { BtnLimparClick(); });
    // Sair closes without consulting the logic, unlike Escape.
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridCons, &QTableView::clicked, this,
            [this](const QModelIndex& index) { runGuarded([this, index] { GridConsClick(index); }); });
}

void TFConsExports::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows the program itself causes are reported, not those the window system sends, and
    // only when the context supplies a listener.
    if (!event->spontaneous() && contexto_.janelaMostrada)
        contexto_.janelaMostrada(windowTitle().toStdString());
}

void TFConsExports::copiaCampos() {
    logica_.DataIni.texto = DataIni->texto();
    logica_.DataFim.texto = DataFim->texto();
    // The checked id is the filter's index, as set up in the constructor loop.
    logica_.RGCons = static_cast<exportlog::Filtro>(filtro_->checkedId());
}

// The fields, the label and the deliveries as the logic has them.
void TFConsExports::mostra() {
    DataIni->setTexto(logica_.DataIni.texto);
    DataFim->setTexto(logica_.DataFim.texto);
    // The logic's filter must be one of the ids added in the constructor, or there is no button to
    // check.
    filtro_->button(static_cast<int>(logica_.RGCons))->setChecked(true);
    LbCons->setText(qt(logica_.LbCons));
    modeloMaquinas_->mostra(logica_.maquinas());
}

void TFConsExports::BtnLocalizarClick() {
    copiaCampos();
    const bool encontrou = logica_.BtnLocalizarClick();
    mostra();
    // There are three outcomes. When items are found, the grid is refilled, gets the focus and has
    // its first row selected. When nothing is found but an earlier result is still held, the grid
    // is left as it was. When nothing is found and there is no result, the grid is refilled from
    // the null result and so shows nothing.
    if (!encontrou && logica_.itens())
        return; // a date was refused: the last result stays
    modeloItens_->mostra(logica_.itens());
    if (encontrou) {
        GridCons->setFocus();
        GridCons->selectRow(0);
    }
}

void TFConsExports::GridConsClick(const QModelIndex& index) {
    // A click outside any row gives an invalid index and changes nothing.
    if (!index.isValid())
        return;
    copiaCampos();
    // The clicked row is passed as the item's position, and the deliveries the logic then holds
    // refill the second grid.
    logica_.GridConsClick(static_cast<std::size_t>(index.row()));
    modeloMaquinas_->mostra(logica_.maquinas());
}

void TFConsExports::BtnLimparClick() {
    logica_.BtnLimparClick();
    // The items grid is emptied here because mostra covers only the fields, the label and the
    // deliveries.
    modeloItens_->mostra(nullptr);
    mostra();
}

void TFConsExports::Escape() {
    copiaCampos();
    // The logic decides whether Escape closes the dialog. If it does not, the items grid is
    // emptied and the fields are shown as the logic now has them.
    if (logica_.Escape()) {
        reject();
        return;
    }
    modeloItens_->mostra(nullptr);
    mostra();
}

} // namespace gui
