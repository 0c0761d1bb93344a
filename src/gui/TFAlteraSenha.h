#pragma once

#include "login/AlteraSenha.h"

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace gui {

class KeyPreview;

// "Altera Senha": the new password twice, opened from the login window's picture once the typed
// password matched. Its logic (login::AlteraSenha) checks and stores; the form copies the two
// fields in and shows the focus the logic asks for.
class TFAlteraSenha : public QDialog {
public:
    // Where it opens: this far right of and below the login window's corner.
    static constexpr int DesvioX = 50;
    static constexpr int DesvioY = 70;

    TFAlteraSenha(login::AlteraSenha& logica, std::function<void(const std::string&)> janelaMostrada,
                  QWidget* parent = nullptr);

    QLineEdit* NovaSenha;
    QLineEdit* ConfirmaSenha;
    QPushButton* BtOk;
    QPushButton* BtCancelar;

    void BtOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void copia();
    void aplica();
    void executa(const std::function<void()>& passo);

    login::AlteraSenha& logica_;
    std::function<void(const std::string&)> janelaMostrada_;
    KeyPreview* keyPreview_;
};

} // namespace gui
