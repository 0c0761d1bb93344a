#pragma once

#include <QLabel>

#include <functional>

namespace gui {

// A picture or text that does something when clicked with the left button, as the ERP's
// windows use their images and link-like labels.
class RotuloClicavel : public QLabel {
public:
    explicit RotuloClicavel(QWidget* parent = nullptr) : QLabel(parent) {}

    void setOnClick(std::function<void()> acao) { acao_ = std::move(acao); }
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> acao_;
};

} // namespace gui
