/*
 * Implements the window-level key preview as an application-wide event filter. Each key press or
 * release is checked against the watched window and its descendants. A press is then offered to
 * the window's handler and, if not taken, gets the defaults for Enter and Esc. The static focus
 * helpers walk Qt's focus chain from the current control and stop at the first visible, enabled
 * control of the same window that accepts Tab.
 */
#include "gui/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace gui {

KeyPreview::KeyPreview(QWidget* window) : QObject(window), window_(window) {
    // The application sees a key before the control it is meant for; that is the preview.
    qApp->installEventFilter(this);
}

bool KeyPreview::mine(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && (widget == window_ || window_->isAncestorOf(widget));
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !active_ || !mine(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Releases are never consumed; an auto-repeat release is skipped, so a held key stays recorded
    // as lastKey.
    if (type == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            lastKey_ = 0;
        return false;
    }
    // Recorded before anything can consume the press, so an exit check run while the focus moves
    // can still read it.
    lastKey_ = key->key();
    if (handler_ && handler_(key->key(), key->modifiers()))
        return true;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNext(window_, qobject_cast<QWidget*>(watched));
        return true;
    case Qt::Key_Escape:
        // Without an Esc action the key is not consumed and reaches the control as usual.
        if (!escape_)
            return false;
        escape_();
        return true;
    default:
        return false;
    }
}

void KeyPreview::focusNext(QWidget* window, QWidget* from) {
    QWidget* start = from ? from : window->focusWidget();
    if (!start || !(start == window || window->isAncestorOf(start)))
        start = window;
    // The loop stops when the chain returns to start, so a window with no eligible control leaves
    // the focus where it was.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w != window && window->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void KeyPreview::focusPrevious(QWidget* window, QWidget* from) {
    QWidget* start = from ? from : window->focusWidget();
    if (!start || !(start == window || window->isAncestorOf(start)))
        start = window;
    for (QWidget* w = start->previousInFocusChain(); w && w != start; w = w->previousInFocusChain()) {
        if (w != window && window->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace gui
