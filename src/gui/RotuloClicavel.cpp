/*
 * Runs the stored action under runGuarded when a left-button release ends inside the label; with
 * no action set, a click does nothing.
 */
#include "gui/RotuloClicavel.h"

#include "gui/ErrorDisplay.h"

#include <QMouseEvent>

namespace gui {

void RotuloClicavel::click() {
    if (acao_)
        runGuarded(acao_);
}

void RotuloClicavel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

} // namespace gui
