#pragma once

#include <QComboBox>

#include <functional>

namespace gui {

// A lookup list (rows of a dataset, shown by name, keyed by code) that knows whether it is
// dropped down and lets its window act just before it opens and on Esc while it is open.
class ListaLookup : public QComboBox {
public:
    explicit ListaLookup(QWidget* parent = nullptr);

    bool droppedDown() const { return aberta_; }
    void setAoAbrir(std::function<void()> acao) { aoAbrir_ = std::move(acao); }
    void setEscAberta(std::function<void()> acao) { escAberta_ = std::move(acao); }
    // Closed otherwise than with Enter or Esc (a click on a row, say).
    void setAoFecharSemTecla(std::function<void()> acao) { aoFecharSemTecla_ = std::move(acao); }

    // The key (code) of the current row; empty without one.
    QString chave() const;
    // Makes the row of that key current; no row current when none has it.
    void setChave(const QString& chave);

    void showPopup() override;
    void hidePopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> aoAbrir_;
    std::function<void()> escAberta_;
    std::function<void()> aoFecharSemTecla_;
    bool aberta_ = false;
    int teclaAberta_ = 0; // the last key pressed while open
};

} // namespace gui
