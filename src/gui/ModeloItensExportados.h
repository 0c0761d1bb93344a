#pragma once

#include "exportlog/ItensExportados.h"

#include <QAbstractTableModel>

#include <memory>

namespace gui {

// The items grid over the open result of a search: the view asks for more rows as it is
// scrolled to the end (canFetchMore/fetchMore), and only then are they read from the cursor.
class ModeloItensExportados : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows a new result (null: an empty grid), keeping it while it is shown.
    void mostra(std::shared_ptr<exportlog::ItensExportados> itens);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    std::shared_ptr<exportlog::ItensExportados> itens_;
    int linhas_ = 0; // rows the view knows of; the result may have read a few more
};

} // namespace gui
