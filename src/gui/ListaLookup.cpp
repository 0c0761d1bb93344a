#include "gui/ListaLookup.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace gui {

ListaLookup::ListaLookup(QWidget* parent) : QComboBox(parent) {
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
    QComboBox::showPopup();
}

void ListaLookup::hidePopup() {
    aberta_ = false;
    QComboBox::hidePopup();
}

bool ListaLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && escAberta_) {
        hidePopup();
        escAberta_();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace gui
