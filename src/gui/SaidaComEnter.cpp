/*
 * Puts a focus-out watcher on a field: when the key preview's last key was Return or Enter, the
 * watcher queues the field's exit check to run under runGuarded on the next pass of the event
 * loop.
 */
#include "gui/SaidaComEnter.h"

#include "gui/ErrorDisplay.h"
#include "gui/KeyPreview.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace gui {
namespace {

// Parented to the field, so it is deleted with the field and needs no other owner.
class Saida : public QObject {
public:
    Saida(QWidget* campo, const KeyPreview& preview, std::function<void()> verificacao)
        : QObject(campo), campo_(campo), preview_(preview), verificacao_(std::move(verificacao)) {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == campo_ && event->type() == QEvent::FocusOut &&
            (preview_.lastKey() == Qt::Key_Return || preview_.lastKey() == Qt::Key_Enter))
            QTimer::singleShot(0, this, [this] { runGuarded(verificacao_); });
        // Returning false lets the field get its own focus-out as usual.
        return false;
    }

private:
    QWidget* campo_;
    const KeyPreview& preview_;
    std::function<void()> verificacao_;
};

} // namespace

void aoSairComEnter(QWidget* campo, const KeyPreview& preview, std::function<void()> verificacao) {
    new Saida(campo, preview, std::move(verificacao));
}

} // namespace gui
