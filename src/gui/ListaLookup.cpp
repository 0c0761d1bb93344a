/*
 * Tracks whether the combo's popup is open and which key was last pressed in it. This lets the
 * owner's callbacks tell a mouse pick apart from Enter or Esc.
 */
#include "gui/ListaLookup.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace gui {

ListaLookup::ListaLookup(QWidget* parent) : QComboBox(parent) {
    // While the popup is open its view receives the keys, so the filter is installed on the view
    // rather than on the combo.
    view()->installEventFilter(this);
}

QString ListaLookup::chave() const {
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void ListaLookup::setChave(const QString& chave) {
    setCurrentIndex(chave.isEmpty() ? -1 : findData(chave));
}

void ListaLookup::showPopup() {
    if (aoAbrir_)
        aoAbrir_();
    aberta_ = true;
    // Reset on each opening, so a key from an earlier popup cannot count for this one.
    teclaAberta_ = 0;
    QComboBox::showPopup();
}

void ListaLookup::hidePopup() {
    // Only a popup opened through showPopup triggers the callback; a second hidePopup call does
    // nothing more.
    const bool fechando = aberta_;
    aberta_ = false;
    QComboBox::hidePopup();
    const bool comTecla =
        teclaAberta_ == Qt::Key_Return || teclaAberta_ == Qt::Key_Enter || teclaAberta_ == Qt::Key_Escape;
    if (fechando && !comTecla && aoFecharSemTecla_)
        aoFecharSemTecla_();
}

bool ListaLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress) {
        teclaAberta_ = static_cast<QKeyEvent*>(event)->key();
        // Closed first, so droppedDown() is already false when the Esc action runs.
        if (teclaAberta_ == Qt::Key_Escape && escAberta_) {
            hidePopup();
            escAberta_();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace gui
