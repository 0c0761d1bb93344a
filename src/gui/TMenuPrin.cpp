/*
 * Builds the main window from the shared command table. For each command, a toolbar button and a
 * menu action both dispatch to the same member handler through runGuarded. The handlers open the
 * window that the WindowRegistry factory makes for the command, in the mode its definition gives:
 * modal, MDI child, separate top-level window or none. A command is enabled from app::MenuPrin's
 * permissions and from whether a factory is registered, and this is recomputed whenever the logic
 * reports a permission change. When a login::MenuComandos is attached, the menu bar is rebuilt
 * from its items on each change, and activation and close tie the window's life to the logic's.
 */
#include "gui/TMenuPrin.h"

#include "app/WindowShownReport.h"
#include "gui/Controles.h"
#include "gui/ErrorDisplay.h"
#include "login/MenuComandos.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace gui {
namespace {

using Handler = void (TMenuPrin::*)();

// In the order of the command table.
constexpr std::array<Handler, app::TabelaComandos.size()> handlers{
    &TMenuPrin::ConfigClick,  &TMenuPrin::FilialClick, &TMenuPrin::ConsultaClick,
    &TMenuPrin::ExcluirClick, &TMenuPrin::RetcarClick, &TMenuPrin::SairClick,
};

// Standard style icons, one per command, at the same index as its handler.
constexpr std::array<QStyle::StandardPixmap, app::TabelaComandos.size()> icones{
    QStyle::SP_FileDialogDetailedView, QStyle::SP_DirHomeIcon,
    QStyle::SP_FileDialogContentsView, QStyle::SP_TrashIcon,
    QStyle::SP_DialogResetButton,      QStyle::SP_DialogCloseButton,
};

// Widths in pixels of the status panels, in the order of statusPanels().
constexpr std::array<int, app::MenuPrin::NumeroPaineis> largurasPaineis{300, 85, 78, 38, 35};

} // namespace

TMenuPrin::TMenuPrin(app::MenuPrin& logica, WindowRegistry janelas, QWidget* parent)
    : QMainWindow(parent), logica_(logica), janelas_(std::move(janelas)),
      endProgram_([] { QApplication::quit(); }) {
    setObjectName(QStringLiteral("MenuPrin"));
    setWindowTitle(QString::fromStdString(logica_.caption()));

    Area = new QMdiArea(this);
    Area->setObjectName(QStringLiteral("Area"));
    setCentralWidget(Area);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    // The toolbar is part of the frame: no right-click menu to hide it.
    setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->setFixedHeight(60);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    QMenuBar* menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenu1"));

    // The captions must fit their 70-pixel buttons whatever the desktop's font.
    QFont legendas = font();
    legendas.setPixelSize(11);
    legendas.setStretch(QFont::Condensed);
    // Index i pairs a table entry with its handler and icon. The arrays are sized from the table,
    // so a new command needs a handler and an icon added at the same index.
    for (std::size_t i = 0; i < app::TabelaComandos.size(); ++i) {
        const app::DefinicaoComando& def = app::TabelaComandos[i];
        const Handler handler = handlers[i];
        const QIcon icone = style()->standardIcon(icones[i]);

        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(qt(def.botao));
        b->setText(qt(def.legendaBotao));
        b->setIcon(icone);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(70, 55);
        b->setIconSize(QSize(24, 24));
        b->setFont(legendas);
        ToolBar1->addWidget(b);
        // The handler pointer is captured by value, so each button calls its own command's member
        // function.
        connect(b, &QToolButton::clicked, this,
                [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
        botoes_[i] = b;

        // Parented to the window, not to the bar, so when montaBarraMenu clears the bar the action
        // is removed but not deleted, and it can be added again.
        auto* a = new QAction(qt(def.legendaItem), this);
        a->setObjectName(qt(def.item));
        a->setStatusTip(a->text());
        a->setToolTip(a->text());
        menu->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
        itens_[i] = a;
    }

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(31);
    auto* panel1 = new QWidget(StatusBar1);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(panel1);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(2);
    for (std::size_t i = 0; i < paineis_.size(); ++i) {
        auto* p = new QLabel(panel1);
        p->setObjectName(QStringLiteral("Painel%1").arg(i));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setFixedWidth(largurasPaineis[i]);
        linha->addWidget(p);
        paineis_[i] = p;
    }
    linha->addStretch();
    // A permanent widget: the menu hints shown in the status bar never hide the panels.
    StatusBar1->addPermanentWidget(panel1, 1);
    setStatusBar(StatusBar1);

    // The logic calls back on every permission change. This callback captures this, so the
    // destructor clears it.
    logica_.setPermissionsChanged([this] { atualizaComandos(); });
    atualizaComandos();
    mostraPaineis();
    resize(1024, 700);
}

TMenuPrin::~TMenuPrin() {
    // Both callbacks capture this, so they are cleared before the window goes away.
    logica_.setPermissionsChanged({});
    if (menuLogin_)
        menuLogin_->setAlterado({});
}

void TMenuPrin::EncerraPrograma() {
    endProgram_();
}

void TMenuPrin::setMenuLogin(login::MenuComandos* menu) {
    // The previous menu's callback is detached, so that menu no longer rebuilds this bar.
    if (menuLogin_)
        menuLogin_->setAlterado({});
    menuLogin_ = menu;
    if (menuLogin_)
        menuLogin_->setAlterado([this] { montaBarraMenu(); });
    montaBarraMenu();
}

// Rebuilds the bar from scratch. Without a login menu it holds the command actions only. With one,
// each child is either a command, which reuses its shared action, or an added item, which becomes
// a submenu tree.
void TMenuPrin::montaBarraMenu() {
    QMenuBar* barra = menuBar();
    barra->clear();
    for (QMenu* m : submenus_)
        m->deleteLater();
    submenus_.clear();
    if (!menuLogin_) {
        for (QAction* a : itens_)
            barra->addAction(a);
        return;
    }
    for (std::size_t i = 0; i < menuLogin_->quantidadeFilhos(); ++i) {
        // A child that maps to a command reuses the toolbar's QAction, so its enabled state stays
        // in step with the button.
        if (const auto comando = menuLogin_->comando(i)) {
            barra->addAction(item(*comando));
        } else if (login::ItemMenuSimples* adicionado = menuLogin_->itemAdicionado(i)) {
            QMenu* m = submenu(*adicionado, barra);
            submenus_.push_back(m);
            // addMenu returns the menu's action, whose enabled state mirrors the item's.
            barra->addMenu(m)->setEnabled(adicionado->enabled());
        }
    }
}

QMenu* TMenuPrin::submenu(login::ItemMenuSimples& item, QWidget* parent) {
    auto* m = new QMenu(qt(item.caption()), parent);
    m->setObjectName(qt(item.nome()));
    m->setToolTip(qt(item.hint()));
    m->setEnabled(item.enabled());
    for (std::size_t i = 0; i < item.quantidadeFilhos(); ++i) {
        login::ItemMenuSimples& filho = item.filhoSimples(i);
        // Items with children recurse into nested submenus, parented to the enclosing menu so they
        // are deleted with it.
        if (filho.quantidadeFilhos() > 0) {
            m->addMenu(submenu(filho, m))->setEnabled(filho.enabled());
            continue;
        }
        QAction* a = m->addAction(qt(filho.caption()));
        a->setObjectName(qt(filho.nome()));
        a->setStatusTip(qt(filho.hint()));
        a->setEnabled(filho.enabled());
        connect(a, &QAction::triggered, this, [&filho] { runGuarded([&filho] { filho.clica(); }); });
    }
    return m;
}

void TMenuPrin::atualizaComandos() {
    for (const app::DefinicaoComando& def : app::TabelaComandos) {
        // A command whose mode is Nenhuma needs no window; any other command needs a registered
        // factory. Example: Consulta with a factory but without permission ends disabled on both
        // the button and the menu item.
        const bool temJanela = def.modo == app::ModoJanela::Nenhuma || janelas_.find(def.comando);
        const bool ativo = temJanela && logica_.permitido(def.comando);
        botao(def.comando)->setEnabled(ativo);
        item(def.comando)->setEnabled(ativo);
    }
}

void TMenuPrin::ConfigClick() {
    abre(app::Comando::Config);
}

void TMenuPrin::FilialClick() {
    abre(app::Comando::Filial);
}

void TMenuPrin::ConsultaClick() {
    abre(app::Comando::Consulta);
}

void TMenuPrin::ExcluirClick() {
    abre(app::Comando::Excluir);
}

void TMenuPrin::RetcarClick() {
    abre(app::Comando::Retcar);
}

void TMenuPrin::SairClick() {
    close();
}

// Permission is checked again here and does not rely only on the disabled state. A missing
// factory, or a factory that returns null, opens nothing.
void TMenuPrin::abre(app::Comando comando) {
    const WindowRegistry::Factory* fabrica = nullptr;
    if (logica_.permitido(comando))
        fabrica = janelas_.find(comando);
    if (!fabrica)
        return;
    QWidget* janela = (*fabrica)(this, logica_.contexto());
    if (!janela)
        return;
    // Every opened window deletes itself when closed, so repeated opens do not pile up widgets.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    switch (app::definicao(comando).modo) {
    case app::ModoJanela::Modal:
        mostraModal(janela);
        break;
    case app::ModoJanela::Filha:
        // The MDI wrapper also deletes itself on close, so closing the subwindow frees both the
        // wrapper and its content.
        Area->addSubWindow(janela)->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
        break;
    case app::ModoJanela::Separada:
        // Made a top-level window with its own frame, still owned by the main window and deleted
        // with it.
        janela->setParent(this, janela->windowFlags() | Qt::Window);
        janela->show();
        break;
    case app::ModoJanela::Nenhuma:
        break;
    }
}

// A QDialog runs its own modal loop. Any other widget gets application modality and a local event
// loop that quits when the widget is destroyed, which WA_DeleteOnClose makes happen on close.
// Either way the call blocks until the window is gone.
void TMenuPrin::mostraModal(QWidget* janela) {
    if (auto* dialogo = qobject_cast<QDialog*>(janela)) {
        dialogo->exec(); // deletes the dialog on return (WA_DeleteOnClose)
        return;
    }
    janela->setParent(this, janela->windowFlags() | Qt::Window);
    janela->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    connect(janela, &QObject::destroyed, &espera, &QEventLoop::quit);
    janela->show();
    espera.exec();
}

// If the logic answers false on activation, the program ends; otherwise the panels are refreshed.
void TMenuPrin::FormActivate() {
    if (!logica_.FormActivate()) {
        endProgram_();
        return;
    }
    mostraPaineis();
}

void TMenuPrin::mostraPaineis() {
    for (std::size_t i = 0; i < paineis_.size(); ++i)
        paineis_[i]->setText(QString::fromStdString(logica_.statusPanels()[i]));
}

bool TMenuPrin::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        runGuarded([this] { FormActivate(); });
    return QMainWindow::event(event);
}

void TMenuPrin::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only shows caused by the program are reported, not those from the window system, such as
    // restoring a minimised window.
    if (!event->spontaneous())
        app::reportWindowShown(windowTitle().toStdString());
}

void TMenuPrin::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Only an accepted close ends the program; an ignored close leaves it running.
    if (event->isAccepted())
        endProgram_();
}

} // namespace gui
