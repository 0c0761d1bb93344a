/*
 * Builds the invalid-character removal window and gives cleanup::ExcluirCaracter a set of screen
 * callbacks. Through them a run marks the window busy, moves the gauge, lets pending events run
 * and closes the window. Showing the window calls the logic's FormShow, and Confirmar starts the
 * run. Because events keep being handled during a run, closeEvent refuses to close while the logic
 * reports that a run is going on.
 */
#include "gui/TFExcluirCaracter.h"

#include "gui/Controles.h"
#include "gui/ErrorDisplay.h"
#include "gui/KeyPreview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace gui {
namespace {

// The gauge counts in int; a table larger than that is shown in proportion.
int escala(std::int64_t valor, std::int64_t total) {
    // Totals within the limit pass through unchanged. For example, a total of 4294967294, twice
    // the int limit, with valor 1000 gives 1000 × 2147483647 / 4294967294 = 500.
    constexpr std::int64_t limite = std::numeric_limits<int>::max();
    if (total <= limite)
        return static_cast<int>(valor);
    return static_cast<int>(valor * limite / total);
}

} // namespace

TFExcluirCaracter::TFExcluirCaracter(const app::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent, Qt::Window), logica_(contexto) {
    setObjectName(QStringLiteral("FExcluirCaracter"));
    setWindowTitle(qt(cleanup::ExcluirCaracter::Titulo));

    btConfirmar = botao("btConfirmar", QStringLiteral("Con&firmar"), this);
    BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"), this);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    // Before the first report, a range of 0 to 1 keeps the gauge empty rather than showing the
    // busy look Qt gives a 0-to-0 range.
    Gauge->setRange(0, 1);
    Gauge->setValue(0);

    auto* coluna = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addWidget(BtCancelar);
    botoes->addStretch();
    coluna->addStretch();
    coluna->addLayout(botoes);
    coluna->addStretch();
    coluna->addWidget(Gauge);
    setFixedSize(340, 120);

    keyPreview_ = new KeyPreview(this);
    keyPreview_->setEscape([this] { close(); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { runGuarded([this] { btConfirmarClick(); }); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });

    logica_.setTela({
        .ocupada = [this](bool sim) { ocupada(sim); },
        .progresso = [this](std::int64_t total, std::int64_t atual) { progresso(total, atual); },
        .processaMensagens = [] { QApplication::processEvents(); },
        .fecha = [this] { close(); },
    });
}

void TFExcluirCaracter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        logica_.FormShow();
}

void TFExcluirCaracter::closeEvent(QCloseEvent* event) {
    // The run closes the window when it ends; closing before would free it under the run.
    if (logica_.executando()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFExcluirCaracter::btConfirmarClick() {
    logica_.btConfirmarClick();
}

void TFExcluirCaracter::BtCancelarClick() {
    close();
}

void TFExcluirCaracter::ocupada(bool sim) {
    if (sim)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    // Both buttons stay off while busy, so neither a second run nor a cancel can be started from
    // them.
    btConfirmar->setEnabled(!sim);
    BtCancelar->setEnabled(!sim);
}

void TFExcluirCaracter::progresso(std::int64_t total, std::int64_t atual) {
    // A total of zero still gives a maximum of 1, and a total above the int limit gives the limit
    // itself as the maximum.
    const int maximo = std::max(escala(total, total), 1);
    if (Gauge->maximum() != maximo)
        Gauge->setRange(0, maximo);
    // Progress past the total is held at the maximum.
    Gauge->setValue(std::min(escala(atual, total), maximo));
}

} // namespace gui
