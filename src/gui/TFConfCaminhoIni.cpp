/*
 * Builds the start-up set-up dialog with a grid layout, then hands each button to
 * app::ConfCaminhoIni. Each logic handler first copies the three fields into the logic, then runs
 * the logic's step and applies its result: a new path, a field to focus, or whether to close.
 * Cancel and Escape both reject.
 */
#include "gui/TFConfCaminhoIni.h"

#include "gui/Controles.h"
#include "gui/ErrorDisplay.h"
#include "gui/KeyPreview.h"
#include "app/WindowShownReport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace gui {
namespace {

// A length of 0 or less sets no limit, so the field keeps Qt's default maximum.
QLineEdit* edit(const char* nome, int tamanho, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

} // namespace

TFConfCaminhoIni::TFConfCaminhoIni(app::ConfCaminhoIni& logica, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      logica_(logica) {
    setObjectName(QStringLiteral("FConfCaminhoIni"));
    setWindowTitle(qt(app::ConfCaminhoIni::Titulo));

    // The path gets no length limit; user and password take theirs from the logic.
    Caminho = edit("Caminho", 0, this);
    BitBtn1 = botao("BitBtn1", QStringLiteral("..."), this);
    BitBtn1->setFixedWidth(28);
    Usuario = edit("Usuario", app::ConfCaminhoIni::TamanhoUsuario, this);
    Senha = edit("Senha", app::ConfCaminhoIni::TamanhoSenha, this);
    Senha->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*", not as the style's own dot.
    Senha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    BtOk = botao("BtOk", QStringLiteral("&Ok"), this);
    BtCancelar = botao("BtCancelar", QStringLiteral("&Sair"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Caminho Base Dados"), this), 0, 0, 1, 2);
    grid->addWidget(Caminho, 1, 0);
    grid->addWidget(BitBtn1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Usuário"), this), 2, 0, 1, 2);
    grid->addWidget(Usuario, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Senha"), this), 4, 0, 1, 2);
    grid->addWidget(Senha, 5, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtOk);
    botoes->addWidget(BtCancelar);
    grid->addLayout(botoes, 6, 0, 1, 2);
    setTabOrder(Caminho, BitBtn1);
    setTabOrder(BitBtn1, Usuario);
    setTabOrder(Usuario, Senha);
    setTabOrder(Senha, BtOk);
    setTabOrder(BtOk, BtCancelar);
    // The height comes from the layout's size hint, so it must be taken after every widget and
    // layout has been added. The width is fixed at 360.
    setFixedSize(360, sizeHint().height());
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());

    keyPreview_ = new KeyPreview(this);
    // Escape leaves as "&Sair" does: nothing written, so the start-up cannot connect and the
    // program ends.
    keyPreview_->setEscape([this] { reject(); });
    // The folder button and Ok run under runGuarded, so a failing step is reported and the dialog
    // stays open. Cancel needs no guard.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runGuarded([this] { BitBtn1Click(); }); });
    connect(BtOk, &QPushButton::clicked, this, [this] { runGuarded([this] { BtOkClick(); }); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
}

void TFConfCaminhoIni::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore, so only the
    // program's own show is reported.
    if (!event->spontaneous())
        app::reportWindowShown(windowTitle().toStdString());
}

void TFConfCaminhoIni::copiaCampos() {
    // toStdString gives UTF-8, the same encoding that BitBtn1Click reads back through
    // fromStdString.
    logica_.Caminho = Caminho->text().toStdString();
    logica_.Usuario = Usuario->text().toStdString();
    logica_.Senha = Senha->text().toStdString();
}

QWidget* TFConfCaminhoIni::campo(app::ConfCaminhoIni::Campo campo) const {
    switch (campo) {
    case app::ConfCaminhoIni::Campo::Caminho:
        return Caminho;
    case app::ConfCaminhoIni::Campo::Usuario:
        return Usuario;
    case app::ConfCaminhoIni::Campo::Senha:
        return Senha;
    }
    return nullptr;
}

void TFConfCaminhoIni::BitBtn1Click() {
    copiaCampos();
    // When the logic returns false, the path and the focus stay as they are.
    if (!logica_.BitBtn1Click())
        return;
    Caminho->setText(QString::fromStdString(logica_.Caminho));
    // After a path is chosen, the focus moves on from BitBtn1 instead of staying on the button.
    KeyPreview::focusNext(this, BitBtn1);
}

void TFConfCaminhoIni::BtOkClick() {
    copiaCampos();
    const auto resultado = logica_.BtOkClick();
    // The focus is set before any close, so when a check fails the cursor is already in the field
    // the logic names.
    if (resultado.foco)
        campo(*resultado.foco)->setFocus();
    if (resultado.fechar)
        accept();
}

void TFConfCaminhoIni::BtCancelarClick() {
    reject();
}

} // namespace gui
