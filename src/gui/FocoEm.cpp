/*
 * Makes a deferred focus action for a widget; a null widget gives an empty action.
 */
#include "gui/FocoEm.h"

#include <QPointer>
#include <QWidget>

namespace gui {

app::TMessageUtil::Controle focoEm(QWidget* controle) {
    if (!controle)
        return {};
    // QPointer turns null if the widget is destroyed before the action runs, so a late call does
    // nothing.
    return [alvo = QPointer<QWidget>(controle)] {
        if (alvo && alvo->isVisible() && alvo->isEnabled() && alvo->focusPolicy() != Qt::NoFocus)
            alvo->setFocus();
    };
}

} // namespace gui
