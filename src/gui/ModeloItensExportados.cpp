/*
 * Presents a lazily read search result as a table. The model keeps a shared pointer to the result
 * and a count of the rows the view has been told about. It grows that count in fetchMore, which Qt
 * views call as they scroll to the end. Rows already read but not yet announced are handed out
 * before any more are read from the cursor.
 */
#include "gui/ModeloItensExportados.h"

#include "exportlog/ConsExports.h"

#include <array>

namespace gui {

void ModeloItensExportados::mostra(std::shared_ptr<exportlog::ItensExportados> itens) {
    beginResetModel();
    itens_ = std::move(itens);
    // Only rows already read are announced here; the rest arrive through fetchMore.
    linhas_ = itens_ ? static_cast<int>(itens_->carregados()) : 0;
    endResetModel();
}

int ModeloItensExportados::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : linhas_;
}

int ModeloItensExportados::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant ModeloItensExportados::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !itens_ || !index.isValid() || index.row() >= linhas_)
        return {};
    const auto& item = itens_->item(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
    case 0:
        return QString::fromStdString(item.ordem);
    case 1:
        return QString::fromStdString(item.acao);
    case 2:
        return QString::fromStdString(item.tabela);
    case 3:
        return QString::fromStdString(item.chaves);
    default:
        return {};
    }
}

QVariant ModeloItensExportados::headerData(int section, Qt::Orientation orientation, int role) const {
    static const std::array<QString, 4> titulos{QStringLiteral("ORDEM"), QStringLiteral("AÇÃO"),
                                                QStringLiteral("TABELA"), QStringLiteral("CHAVES")};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= 4)
        return QAbstractTableModel::headerData(section, orientation, role);
    return titulos[static_cast<std::size_t>(section)];
}

bool ModeloItensExportados::canFetchMore(const QModelIndex& parent) const {
    // More is possible while read rows wait to be announced or the cursor is not finished.
    return !parent.isValid() && itens_ &&
           (linhas_ < static_cast<int>(itens_->carregados()) || !itens_->completo());
}

void ModeloItensExportados::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    // Reads a batch only when every read row is already shown. For example, with 100 read and 100
    // shown it calls buscaMais(Lote), while with 120 read it first announces the 20.
    if (linhas_ == static_cast<int>(itens_->carregados()))
        itens_->buscaMais(exportlog::ConsExports::Lote);
    const int total = static_cast<int>(itens_->carregados());
    // Nothing came, because the cursor had just reached its end, so no empty insert is signalled.
    if (total == linhas_)
        return;
    // Announces rows linhas_ through total-1, for example 100 to 149 when 50 arrive.
    beginInsertRows({}, linhas_, total - 1);
    linhas_ = total;
    endInsertRows();
}

} // namespace gui
