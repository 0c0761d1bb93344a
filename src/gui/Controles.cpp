#include "gui/Controles.h"

#include <QPushButton>

namespace gui {

QString qt(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

QPushButton* botao(const char* nome, const QString& legenda, QWidget* parent) {
    auto* b = new QPushButton(legenda, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace gui
