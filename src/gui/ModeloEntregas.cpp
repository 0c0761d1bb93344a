/*
 * Table model for one item's deliveries. mostra replaces the whole list with a model reset, and
 * each row shows maquina in the first column and atualizou in the second, under the headers Filial
 * and Atualizou.
 */
#include "gui/ModeloEntregas.h"

namespace gui {

void ModeloEntregas::mostra(const std::vector<exportlog::Entrega>& entregas) {
    // The reset brackets the copy, so views drop the old rows and selections before the vector
    // changes.
    beginResetModel();
    entregas_ = entregas;
    endResetModel();
}

int ModeloEntregas::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entregas_.size());
}

int ModeloEntregas::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant ModeloEntregas::data(const QModelIndex& index, int role) const {
    // The row bound is checked again, so a stale index from a view never reads past the vector.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const auto& entrega = entregas_[static_cast<std::size_t>(index.row())];
    // Any column other than 0 reads atualizou; columnCount limits the columns to 0 and 1.
    return QString::fromStdString(index.column() == 0 ? entrega.maquina : entrega.atualizou);
}

QVariant ModeloEntregas::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 1)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QStringLiteral("Filial") : QStringLiteral("Atualizou");
}

} // namespace gui
