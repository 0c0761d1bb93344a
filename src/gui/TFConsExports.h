/*
 * Declares the export-items query dialog: its named controls, its click handlers, and accessors
 * that hand out references to the logic and to both grid models, which the dialog keeps owning.
 */
#pragma once

#include "app/ContextoJanela.h"
#include "exportlog/ConsExports.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace gui {

class DateMaskEdit;
class KeyPreview;
class ModeloEntregas;
class ModeloItensExportados;

// "Consulta Itens Exportados": the change items handed to the machines within a period, and
// the deliveries of the chosen one. Shown modally; reads only.
class TFConsExports : public QDialog {
public:
    TFConsExports(const app::ContextoJanela& contexto, QWidget* parent = nullptr);

    DateMaskEdit* DataIni;
    DateMaskEdit* DataFim;
    QGroupBox* RGCons;
    QTableView* GridCons;
    QTableView* GridMaquinas;
    QLabel* LbCons;
    QPushButton* BtnLocalizar;
    QPushButton* BtnLimpar;
    QPushButton* BtnSair;

    void BtnLocalizarClick();
    void BtnLimparClick();
    void GridConsClick(const QModelIndex& index);

    exportlog::ConsExports& logica() { return logica_; }
    ModeloItensExportados& modeloItens() { return *modeloItens_; }
    ModeloEntregas& modeloMaquinas() { return *modeloMaquinas_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void copiaCampos();
    void mostra();
    void Escape();

    // Must stay declared before logica_, because the constructor builds logica_ from contexto_ and
    // members are built in declaration order.
    app::ContextoJanela contexto_;
    exportlog::ConsExports logica_;
    QButtonGroup* filtro_;
    ModeloItensExportados* modeloItens_;
    ModeloEntregas* modeloMaquinas_;
    KeyPreview* keyPreview_;
};

} // namespace gui
