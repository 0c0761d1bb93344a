/*
 * Declares the deliveries table model, a flat two-column list that holds its own copy of the
 * entries it shows.
 */
#pragma once

#include "exportlog/ConsultaItens.h"

#include <QAbstractTableModel>

#include <vector>

namespace gui {

// The deliveries grid of the chosen item: "Filial" and "Atualizou".
class ModeloEntregas : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces all shown deliveries at once; an empty vector empties the grid.
    void mostra(const std::vector<exportlog::Entrega>& entregas);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Rows in view order; row n of the grid is element n.
    std::vector<exportlog::Entrega> entregas_;
};

} // namespace gui
