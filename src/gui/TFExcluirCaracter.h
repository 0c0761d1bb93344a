#pragma once

#include "app/ContextoJanela.h"
#include "cleanup/ExcluirCaracter.h"

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace gui {

class KeyPreview;

// "Retirar caracter inválido": confirms and runs the removal of invalid characters from the
// customer records, with a gauge along the bottom. Opened without waiting; closes itself at the
// end of a run, and a close request during a run waits for its end.
class TFExcluirCaracter : public QWidget {
public:
    explicit TFExcluirCaracter(const app::ContextoJanela& contexto, QWidget* parent = nullptr);

    QPushButton* btConfirmar;
    QPushButton* BtCancelar;
    QProgressBar* Gauge;

    void btConfirmarClick();
    void BtCancelarClick();

    cleanup::ExcluirCaracter& logica() { return logica_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ocupada(bool sim);
    void progresso(std::int64_t total, std::int64_t atual);

    cleanup::ExcluirCaracter logica_;
    KeyPreview* keyPreview_;
};

} // namespace gui
