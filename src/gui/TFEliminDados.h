#pragma once

#include "app/ContextoJanela.h"
#include "exportlog/EliminDados.h"

#include <QWidget>

class QPushButton;

namespace gui {

class DateMaskEdit;
class KeyPreview;

// "Exclusão de Itens": purges the change items every machine has received up to a date. A
// child window inside the main window; it stays open after a purge for another date.
class TFEliminDados : public QWidget {
public:
    TFEliminDados(const app::ContextoJanela& contexto, QWidget* parent = nullptr);

    DateMaskEdit* DataFim;
    QPushButton* BtOk;
    QPushButton* BtCancelar;

    void BtOkClick();
    // Closes the window, and its frame inside the main window.
    void fecha();

    exportlog::EliminDados& logica() { return logica_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    app::ContextoJanela contexto_;
    exportlog::EliminDados logica_;
    KeyPreview* keyPreview_;
};

} // namespace gui
