/*
 * Builds the branch synchronisation dialog over a CadFilial it owns. All controls sit on one panel
 * sized for machine mode, and in branch mode the panel is moved up so that the entry row falls
 * above the window's top. Data is moved by hand: copiaCampos puts the entry fields into the logic
 * before each logic step, and mostraCampos and mostraLista write the logic's state back. Ticks in
 * the list go straight into the logic's Lista. Leaving edtFilial or cmbFilial queues that field's
 * exit check.
 */
#include "gui/TFCadFilial.h"

#include "gui/ErrorDisplay.h"
#include "gui/FocoEm.h"
#include "gui/KeyPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>

namespace gui {
namespace {

constexpr int Largura = 440;

// The explicit length means the view's text need not end in a null character.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string texto(const QString& text) {
    return text.toUtf8().toStdString();
}

// Returns the same pointer with its own type, so a caller can go on using the specific widget
// type.
template <class W> W* controle(W* widget, const char* nome, QRect area) {
    widget->setObjectName(QString::fromLatin1(nome));
    widget->setGeometry(area);
    return widget;
}

QPushButton* botao(const char* nome, const QString& legenda, QWidget* parent, QRect area) {
    auto* b = controle(new QPushButton(legenda, parent), nome, area);
    b->setAutoDefault(false); // Enter belongs to the key preview
    return b;
}

void preenche(QComboBox* combo, const std::vector<std::string>& itens) {
    combo->clear();
    for (const auto& item : itens)
        combo->addItem(qt(item));
    // Index -1 leaves nothing chosen, which escolhido then reads as an empty string.
    combo->setCurrentIndex(-1);
}

void seleciona(QComboBox* combo, const std::string& item) {
    // An empty item clears the choice, and so does a text that is not in the list, since findText
    // then returns -1.
    combo->setCurrentIndex(item.empty() ? -1 : combo->findText(qt(item)));
}

std::string escolhido(const QComboBox* combo) {
    // No choice gives an empty string, the same rule seleciona follows, so copying out and back
    // keeps an empty choice empty.
    return combo->currentIndex() < 0 ? std::string() : texto(combo->currentText());
}

} // namespace

TFCadFilial::TFCadFilial(const app::ContextoJanela& contexto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      contexto_(contexto), logica_(std::make_unique<registry::CadFilial>(contexto.conexao)) {
    setObjectName(QStringLiteral("FCadFilial"));
    setWindowTitle(qt(registry::CadFilial::Titulo));
    setModal(true);

    // Every control sits on a panel as tall as the machine-mode window, anchored to the
    // window's bottom edge: the shorter branch-mode window leaves the entry row above its
    // visible area.
    painel_ = new QWidget(this);
    painel_->setGeometry(0, 0, Largura, registry::CadFilial::AlturaMaquinas);
    auto* rotuloFilial = new QLabel(QStringLiteral("Filial"), painel_);
    rotuloFilial->setGeometry(8, 6, 60, 16);
    edtFilial = controle(new QLineEdit(painel_), "edtFilial", {8, 24, 40, 24});
    edtFilial->setMaxLength(registry::CadFilial::TamanhoFilial);
    // The pattern allows an empty text as well as digits only, whether typed or pasted; the
    // validator is owned by the field.
    edtFilial->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtFilial));
    rotuloFilial->setBuddy(edtFilial);
    cmbFilial = controle(new QComboBox(painel_), "cmbFilial", {54, 24, 206, 24});
    auto* rotuloMaquina = new QLabel(QStringLiteral("Código da máquina do ECF"), painel_);
    rotuloMaquina->setGeometry(266, 6, 166, 16);
    cmbCodMaquina = controle(new QComboBox(painel_), "cmbCodMaquina", {266, 24, 76, 24});
    cmbCodMaquina->setMaxVisibleItems(16);
    rotuloMaquina->setBuddy(cmbCodMaquina);
    btnAdicionar = botao("btnAdicionar", QStringLiteral("Adicionar"), painel_, {348, 23, 84, 26});
    Lista = controle(new QListWidget(painel_), "Lista", {8, 58, Largura - 16, 310});
    chkMarcar = controle(new QCheckBox(QStringLiteral("Marcar todas as filiais"), painel_), "chkMarcar",
                         {8, 376, 240, 22});
    BtOk = botao("BtOk", QStringLiteral("&Ok"), painel_, {Largura - 176, 407, 80, 28});
    BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"), painel_, {Largura - 88, 407, 80, 28});
    setTabOrder(edtFilial, cmbFilial);
    setTabOrder(cmbFilial, cmbCodMaquina);
    setTabOrder(cmbCodMaquina, btnAdicionar);
    setTabOrder(btnAdicionar, Lista);
    setTabOrder(Lista, chkMarcar);
    setTabOrder(chkMarcar, BtOk);
    setTabOrder(BtOk, BtCancelar);

    keyPreview_ = new KeyPreview(this);
    keyPreview_->setEscape([this] { reject(); });
    // The dialog watches both fields' focus-outs itself; see eventFilter.
    edtFilial->installEventFilter(this);
    cmbFilial->installEventFilter(this);
    // focoEm gives the logic a callable that puts the focus in edtFilial.
    logica_->focoFilial = focoEm(edtFilial);
    connect(btnAdicionar, &QPushButton::clicked, this,
            [this] { runGuarded([this] { btnAdicionarClick(); }); });
    connect(chkMarcar, &QCheckBox::toggled, this, [this] { chkMarcarClick(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { runGuarded([this] { BtOkClick(); }); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(Lista, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Rows past the end of the logic's Lista are ignored. mostraLista blocks this signal, so
        // only the user's ticks reach the logic.
        const auto linha = static_cast<std::size_t>(Lista->row(item));
        if (linha < logica_->Lista.size())
            logica_->Lista[linha].marcada = item->checkState() == Qt::Checked;
    });

    FormCreate();
}

TFCadFilial::~TFCadFilial() = default;

void TFCadFilial::FormCreate() {
    // A failure is shown and the window opens all the same, with the list as far as it got.
    runGuarded([this] { logica_->FormCreate(); });
    // The two combos are filled only in machine mode; in branch mode they stay empty and hidden.
    const bool maquinas = logica_->modo() == registry::CadFilial::Modo::Maquinas;
    if (maquinas) {
        preenche(cmbFilial, logica_->itensFilial());
        preenche(cmbCodMaquina, registry::CadFilial::itensCodMaquina());
    }
    // Every direct child whose bottom edge is above the list's top edge (y 58) is in the entry
    // row: the labels end at y 21, the fields at 47 and btnAdicionar at 48. Only the panel's
    // direct children are checked.
    for (QWidget* entrada : painel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (entrada->geometry().bottom() < Lista->geometry().top())
            entrada->setVisible(maquinas); // out of sight, and out of the Tab order
    const int altura = logica_->altura();
    setFixedSize(Largura, altura);
    // In machine mode the offset is 0; a shorter branch-mode window gives a negative y, which
    // moves the entry row out of sight.
    painel_->move(0, altura - registry::CadFilial::AlturaMaquinas);
    mostraCampos();
    mostraLista();
    // Centring comes after setFixedSize, so rect() already has the final size.
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void TFCadFilial::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous() && contexto_.janelaMostrada)
        contexto_.janelaMostrada(texto(windowTitle()));
}

bool TFCadFilial::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(event)->reason();
        // Another window or a combo's drop-down taking the focus is no leaving of the field.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            auto* campo = static_cast<QWidget*>(watched);
            // After the focus has moved: a warning box must not open inside the focus change.
            QMetaObject::invokeMethod(
                this, [this, campo] { saiDoCampo(campo); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFCadFilial::saiDoCampo(QWidget* campo) {
    // A queued exit can arrive after the dialog has closed; it is skipped then.
    if (!isVisible())
        return;
    runGuarded([this, campo] {
        copiaCampos();
        if (campo == edtFilial)
            logica_->edtFilialExit();
        else
            logica_->cmbFilialExit();
        // Inside runGuarded, so the fields are refreshed only when the exit check finished without
        // failing.
        mostraCampos();
    });
}

void TFCadFilial::copiaCampos() {
    logica_->edtFilial = texto(edtFilial->text());
    logica_->cmbFilial = escolhido(cmbFilial);
    logica_->cmbCodMaquina = escolhido(cmbCodMaquina);
}

void TFCadFilial::mostraCampos() {
    edtFilial->setText(qt(logica_->edtFilial));
    seleciona(cmbFilial, logica_->cmbFilial);
    seleciona(cmbCodMaquina, logica_->cmbCodMaquina);
}

void TFCadFilial::mostraLista() {
    // Without the blocker, clear and the new items' check states would fire itemChanged and write
    // into the logic's list while it is being read.
    const QSignalBlocker bloqueio(Lista);
    Lista->clear();
    for (const auto& linha : logica_->Lista) {
        auto* item = new QListWidgetItem(qt(linha.texto), Lista);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(linha.marcada ? Qt::Checked : Qt::Unchecked);
    }
}

void TFCadFilial::btnAdicionarClick() {
    copiaCampos();
    // The list is rebuilt only when the logic reports an addition, but the fields are refreshed in
    // every case, since the logic may have cleared or changed them.
    if (logica_->btnAdicionarClick())
        mostraLista();
    mostraCampos();
}

void TFCadFilial::chkMarcarClick() {
    logica_->chkMarcarClick(chkMarcar->isChecked());
    mostraLista();
}

void TFCadFilial::BtOkClick() {
    logica_->BtOkClick();
    // A failure in the logic's BtOkClick stops here, inside the caller's runGuarded, so the dialog
    // stays open.
    accept();
}

void TFCadFilial::BtCancelarClick() {
    reject();
}

} // namespace gui
