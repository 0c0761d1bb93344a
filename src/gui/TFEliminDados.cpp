/*
 * Builds the item-purge window and passes its work to exportlog::EliminDados. The date typed is
 * copied into the logic before each step, and the text the logic keeps is written back after it,
 * so a corrected or refused date shows at once. The logic also gets callbacks for focusing the
 * date field, for the wait cursor and for retitling the window.
 */
#include "gui/TFEliminDados.h"

#include "gui/Controles.h"
#include "gui/DateMaskEdit.h"
#include "gui/ErrorDisplay.h"
#include "gui/FocoEm.h"
#include "gui/KeyPreview.h"
#include "gui/SaidaComEnter.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace gui {

TFEliminDados::TFEliminDados(const app::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent), contexto_(contexto), logica_(contexto_) {
    setObjectName(QStringLiteral("FEliminDados"));
    setWindowTitle(qt(logica_.Caption));

    DataFim = new DateMaskEdit(this);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    BtOk = botao("BtOk", QStringLiteral("OK"), this);
    BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(qt(exportlog::EliminDados::Rotulo), this));
    auto* data = new QHBoxLayout;
    data->addWidget(DataFim);
    data->addStretch();
    layout->addLayout(data);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtOk);
    botoes->addWidget(BtCancelar);
    layout->addLayout(botoes);

    logica_.DataFim.foco = focoEm(DataFim);
    // Qt stacks override cursors, so each start of a wait must be matched by exactly one end, or
    // the cursor stays busy.
    logica_.cursorEspera = [](bool espera) {
        if (espera)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // Caption can change while the window is open, and the logic calls this so the title follows
    // it.
    logica_.legendaMudou = [this] { setWindowTitle(qt(logica_.Caption)); };

    keyPreview_ = new KeyPreview(this);
    keyPreview_->setEscape([this] { fecha(); });
    aoSairComEnter(DataFim, *keyPreview_, [this] {
        logica_.DataFim.texto = DataFim->texto();
        logica_.DataFimExit(true);
        DataFim->setTexto(logica_.DataFim.texto);
    });
    connect(BtOk, &QPushButton::clicked, this, [this] { runGuarded([this] { BtOkClick(); }); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { fecha(); });
}

void TFEliminDados::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && contexto_.janelaMostrada)
        contexto_.janelaMostrada(std::string(exportlog::EliminDados::Legenda));
}

void TFEliminDados::BtOkClick() {
    logica_.DataFim.texto = DataFim->texto();
    logica_.BtOkClick();
    DataFim->setTexto(logica_.DataFim.texto);
}

void TFEliminDados::fecha() {
    // Inside the main window the widget's parent is a QMdiSubWindow frame, and closing that frame
    // takes the window with it; otherwise the widget closes itself.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->close();
    else
        close();
}

} // namespace gui
