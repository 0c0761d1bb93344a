/*
 * Builds the fixed-size password change dialog and sends the two exit checks and Ok through
 * executa. executa copies both fields into the logic, runs one logic step under runGuarded, then
 * writes the logic's texts and its focus request back into the form. Escape and Cancel reject, Up
 * moves to the previous control, and Ok closes the dialog only when the logic's BtOkClick returns
 * true.
 */
#include "gui/TFAlteraSenha.h"

#include "gui/Controles.h"
#include "gui/ErrorDisplay.h"
#include "gui/KeyPreview.h"
#include "gui/SaidaComEnter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace gui {
namespace {

QLineEdit* campoSenha(const char* nome, QWidget* parent, int y) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(150, y, 100, 21);
    // The field's length limit comes from the logic, so the form cannot hold more characters than
    // the logic expects.
    e->setMaxLength(static_cast<int>(login::AlteraSenha::TamanhoSenha));
    e->setEchoMode(QLineEdit::Password);
    forcaMaiusculas(e);
    return e;
}

} // namespace

TFAlteraSenha::TFAlteraSenha(login::AlteraSenha& logica,
                             std::function<void(const std::string&)> janelaMostrada, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      logica_(logica), janelaMostrada_(std::move(janelaMostrada)) {
    setObjectName(QStringLiteral("FAlteraSenha"));
    setWindowTitle(qt(login::AlteraSenha::Caption));
    setModal(true);
    setFixedSize(290, 120);

    auto* rotuloNova = new QLabel(QStringLiteral("Digite a Nova Senha:"), this);
    rotuloNova->setGeometry(12, 16, 136, 21);
    NovaSenha = campoSenha("NovaSenha", this, 16);
    auto* rotuloConfirma = new QLabel(QStringLiteral("Confirme a Senha:"), this);
    rotuloConfirma->setGeometry(12, 46, 136, 21);
    ConfirmaSenha = campoSenha("ConfirmaSenha", this, 46);
    BtOk = botao("BtOk", QStringLiteral("&Ok"), this);
    BtOk->setGeometry(110, 82, 80, 25);
    BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"), this);
    BtCancelar->setGeometry(198, 82, 80, 25);
    setTabOrder(NovaSenha, ConfirmaSenha);
    setTabOrder(ConfirmaSenha, BtOk);
    setTabOrder(BtOk, BtCancelar);

    keyPreview_ = new KeyPreview(this);
    keyPreview_->setEscape([this] { reject(); });
    // Only Up is taken here; returning false for any other key leaves it to the preview's own
    // handling.
    keyPreview_->setKeyHandler([this](int tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Up)
            return false;
        KeyPreview::focusPrevious(this);
        return true;
    });
    // Each exit check is wrapped in executa, so the logic sees the current texts of both fields,
    // not just the one being left.
    aoSairComEnter(NovaSenha, *keyPreview_, [this] { executa([this] { logica_.NovaSenhaExit2(); }); });
    aoSairComEnter(ConfirmaSenha, *keyPreview_,
                   [this] { executa([this] { logica_.ConfirmaSenhaExit2(); }); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { reject(); });
}

void TFAlteraSenha::BtOkClick() {
    bool fecha = false;
    // If the logic step fails, fecha keeps its false value and the dialog stays open.
    executa([&] { fecha = logica_.BtOkClick(); });
    if (fecha)
        accept();
}

void TFAlteraSenha::executa(const std::function<void()>& passo) {
    runGuarded([&] {
        copia();
        passo();
    });
    // aplica sits outside runGuarded, so even after a failure the fields show the logic's texts
    // and take the focus it asked for.
    aplica();
}

void TFAlteraSenha::copia() {
    logica_.NovaSenha.texto = NovaSenha->text().toUtf8().toStdString();
    logica_.ConfirmaSenha.texto = ConfirmaSenha->text().toUtf8().toStdString();
}

void TFAlteraSenha::aplica() {
    // Comparing first avoids a needless setText, which would reset the cursor and the undo history
    // of a field whose text did not change.
    if (NovaSenha->text() != qt(logica_.NovaSenha.texto))
        NovaSenha->setText(qt(logica_.NovaSenha.texto));
    if (ConfirmaSenha->text() != qt(logica_.ConfirmaSenha.texto))
        ConfirmaSenha->setText(qt(logica_.ConfirmaSenha.texto));
    if (logica_.foco) {
        QLineEdit* alvo = *logica_.foco == login::AlteraSenha::Campo::NovaSenha ? NovaSenha : ConfirmaSenha;
        // The request is cleared before it is obeyed, so each focus request from the logic is
        // applied once only.
        logica_.foco.reset();
        alvo->setFocus(Qt::OtherFocusReason);
    }
}

void TFAlteraSenha::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // only the program's own show reports the caption.
    if (!event->spontaneous() && janelaMostrada_)
        janelaMostrada_(std::string(login::AlteraSenha::Caption));
}

} // namespace gui
