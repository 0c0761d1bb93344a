#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace gui {

// A window that sees its keys before its controls do, as the ERP's windows are used: Enter moves
// to the next control as Tab does, Esc does what the window says (close, clear...), and the last
// key pressed is kept until a key is released, so that a field's exit check can tell whether the
// field was left with Enter (the focus moves while the key is still down).
class KeyPreview : public QObject {
public:
    // Watches the keys meant for `window` and its controls; owned by the window.
    explicit KeyPreview(QWidget* window);

    void setEscape(std::function<void()> action) { escape_ = std::move(action); }
    // Any other key the window wants first; returns true when it took the key.
    void setKeyHandler(std::function<bool(int key, Qt::KeyboardModifiers)> handler) {
        handler_ = std::move(handler);
    }

    // Off: keys go straight to the controls (a window may switch it off while it works).
    void setActive(bool active) { active_ = active; }
    bool active() const { return active_; }

    // Qt::Key of the key being held, 0 when none.
    int lastKey() const { return lastKey_; }

    // Moves the focus to the next control of the window that takes Tab focus.
    static void focusNext(QWidget* window, QWidget* from = nullptr);
    // Moves it to the previous one (the ERP's windows do that on the Up arrow).
    static void focusPrevious(QWidget* window, QWidget* from = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mine(QObject* watched) const;

    QWidget* window_;
    std::function<void()> escape_;
    std::function<bool(int, Qt::KeyboardModifiers)> handler_;
    bool active_ = true;
    int lastKey_ = 0;
};

} // namespace gui
