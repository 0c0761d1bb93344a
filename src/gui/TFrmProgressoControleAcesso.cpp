/*
 * Shows a frameless, fixed-size progress window centred on its screen, and moves its gauge one
 * step per call. AvancaProgresso owns at most one such window. A call with a positive maximum
 * replaces any open window with a fresh one at zero, every call made while a window is open
 * advances it by one, and `fechar` then closes and deletes it. Each step repaints at once and runs
 * pending non-input events, so the gauge moves even while the caller's long loop keeps the event
 * loop busy.
 */
#include "gui/TFrmProgressoControleAcesso.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace gui {

TFrmProgressoControleAcesso::TFrmProgressoControleAcesso(int maximo, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmProgressoControleAcesso"));
    setWindowTitle(QStringLiteral("Quorvan LoginServer"));
    setFixedSize(Largura, Altura);
    // The background: a plain gradient in the console's colours.
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("#FrmProgressoControleAcesso { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 #1f4e79, stop:1 #5b9bd5); } QLabel { color: white; }"));

    LbMensagem = new QLabel(QStringLiteral("Atualizando Base de Dados"), this);
    LbMensagem->setObjectName(QStringLiteral("LbMensagem"));
    LbMensagem->setAlignment(Qt::AlignCenter);
    QFont negrito = LbMensagem->font();
    negrito.setBold(true);
    LbMensagem->setFont(negrito);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setRange(0, maximo);
    Progresso->setValue(0);
    Progresso->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(LbMensagem);
    layout->addStretch();
    layout->addWidget(Progresso);
    // Centred on the screen the window belongs to; if no screen is known, it stays where Qt placed
    // it.
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void TFrmProgressoControleAcesso::avanca() {
    // Clamped, so extra calls leave the bar full: with maximum 3, a fifth call still shows 3.
    Progresso->setValue(std::min(Progresso->value() + 1, Progresso->maximum()));
    repaint();
    // User input is excluded, so clicks and keys cannot re-enter the caller's work during a step.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

AvancaProgresso::~AvancaProgresso() {
    delete janela_;
}

void AvancaProgresso::operator()(int maximo, bool fechar) {
    if (maximo > 0) {
        // A new maximum discards the old window rather than resetting its range.
        delete janela_;
        janela_ = new TFrmProgressoControleAcesso(maximo, dono_);
        janela_->show();
    }
    // The opening call also counts as a step, so a new window with maximum 5 shows 1 of 5 straight
    // away.
    if (janela_)
        janela_->avanca();
    // On an open window, a call with maximo 0 and fechar true advances once before closing.
    if (fechar && janela_) {
        janela_->close();
        delete janela_;
        janela_ = nullptr;
    }
}

} // namespace gui
