#pragma once

#include "app/ConfCaminhoIni.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace gui {

class KeyPreview;

// The set-up window: where the ERP database is and as whom to log in. Shown modally at
// start-up while caminho.ini is missing.
class TFConfCaminhoIni : public QDialog {
public:
    explicit TFConfCaminhoIni(app::ConfCaminhoIni& logica, QWidget* parent = nullptr);

    QLineEdit* Caminho;
    QPushButton* BitBtn1;
    QLineEdit* Usuario;
    QLineEdit* Senha;
    QPushButton* BtOk;
    QPushButton* BtCancelar;

    void BitBtn1Click();
    void BtOkClick();
    void BtCancelarClick();

    const KeyPreview& keyPreview() const { return *keyPreview_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void copiaCampos();
    QWidget* campo(app::ConfCaminhoIni::Campo campo) const;

    app::ConfCaminhoIni& logica_;
    KeyPreview* keyPreview_;
};

} // namespace gui
