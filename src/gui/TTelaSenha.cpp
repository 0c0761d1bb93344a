/*
 * Runs the login dialog as a thin view over a logic object made by the factory. The logic keeps
 * the text, enabled, visible and focus state of every control in its Campos, and the widgets are
 * placed at fixed positions on a fixed-size modal dialog. Each user event goes through executa: it
 * copies widget text into Campos, runs one logic step, applies Campos back to the widgets, and
 * closes the dialog once the logic reports it has ended. The logic also calls back into the dialog
 * (caption, processaMensagens, esconde, idle time), so the controls exist before the factory runs
 * and events are wired after it. The dialog closes only while fechando_ is set or the logic has
 * ended.
 */
#include "gui/TTelaSenha.h"

#include "gui/Controles.h"
#include "gui/DateMaskEdit.h"
#include "gui/ErrorDisplay.h"
#include "gui/KeyPreview.h"
#include "gui/ListaLookup.h"
#include "gui/RotuloClicavel.h"
#include "gui/SaidaComEnter.h"
#include "gui/TTempoOcioso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

namespace gui {
namespace {

using Campo = login::SenhaIni::Campo;

// Height in pixels shared by the one-line entry fields.
constexpr int AlturaCampo = 21;

// Names a widget and places it at fixed pixel coordinates, then returns it with its own type so it
// can be assigned directly.
template <class W> W* posiciona(W* widget, const char* nome, int x, int y, int largura, int altura) {
    widget->setObjectName(QString::fromLatin1(nome));
    widget->setGeometry(x, y, largura, altura);
    return widget;
}

// Labels are sized to their text instead of getting a fixed box.
QLabel* rotulo(const char* nome, const QString& texto, QWidget* parent, int x, int y) {
    auto* l = new QLabel(texto, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The console's picture behind the fields: the ERP's generic one is a design resource, any
// equivalent will do.
QPixmap fundo() {
    // Drawn at the dialog's own size, so it covers the whole window behind the controls.
    QPixmap imagem(TTelaSenha::Largura, TTelaSenha::Altura);
    QPainter p(&imagem);
    QLinearGradient g(0, 0, 0, TTelaSenha::Altura);
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(0.35, QColor(0xe9, 0xef, 0xf5));
    g.setColorAt(1, QColor(0xf7, 0xf9, 0xfb));
    p.fillRect(imagem.rect(), g);
    QFont titulo(QStringLiteral("Verdana"), 18, QFont::Bold);
    p.setFont(titulo);
    p.setPen(Qt::white);
    p.drawText(QRect(44, 30, 600, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Integração Web OffLine Servidor"));
    return imagem;
}

// The password change's picture: a small key.
QPixmap chave() {
    // A transparent fill, so only the strokes show over the dialog's background.
    QPixmap imagem(32, 32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x1f), 3));
    p.drawEllipse(QRectF(3, 3, 12, 12));
    p.drawLine(QPointF(13.5, 13.5), QPointF(28, 28));
    p.drawLine(QPointF(22, 22), QPointF(26, 18));
    p.drawLine(QPointF(25.5, 25.5), QPointF(29, 22));
    return imagem;
}

// Converts to UTF-8 bytes for the logic's std::string fields.
std::string texto(const QString& s) {
    return s.toUtf8().toStdString();
}

void mostra(QWidget* w, const login::Controle& c) {
    w->setEnabled(c.habilitado);
    w->setVisible(c.visivel);
}

void mostraTexto(QLineEdit* campo, const login::Controle& c) {
    const QString novo = qt(c.texto);
    // Text is set only when it changed, so a field the logic left alone keeps its cursor and
    // selection.
    if (campo->text() != novo)
        campo->setText(novo);
    mostra(campo, c);
}

} // namespace

TTelaSenha::TTelaSenha(const FabricaLogica& fabrica, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TelaSenha"));
    setModal(true);
    setFixedSize(Largura, Altura);
    criaControles();
    // The factory receives the dialog, so the logic can call back into it. The controls already
    // exist at this point; events are wired only afterwards.
    logica_ = fabrica(*this);
    ligaEventos();
    // FormCreate goes through executa, so its field changes are applied; the branch list is filled
    // after it.
    executa([this] { logica_->FormCreate(); });
    preencheFiliais();
    // A second apply puts the logic's branch code back onto the list that was just refilled.
    aplica();
}

TTelaSenha::~TTelaSenha() {
    // The reader's callback must not outlive the window.
    if (logica_)
        runGuarded([this] { logica_->FormClose(); });
}

void TTelaSenha::criaControles() {
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(8);
    setFont(verdana);

    // Hidden until the first activation after a show, which makes it visible and lowers it (see
    // event).
    imgSistema = posiciona(new QLabel(this), "imgSistema", 0, 0, Largura, Altura);
    imgSistema->setPixmap(fundo());
    imgSistema->setVisible(false);
    lbSistema = rotulo("lbSistema", {}, this, 90, 87);
    QFont negrito = verdana;
    negrito.setBold(true);
    lbSistema->setFont(negrito);

    LbEmpresa = posiciona(new QLabel(this), "LbEmpresa", 44, 163, 627, 32);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(9);
    tahoma.setBold(true);
    LbEmpresa->setFont(tahoma);
    LbEmpresa->setWordWrap(true);
    LbEmpresa->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label2 = rotulo("Label2", QStringLiteral("Usuário"), this, 44, 183);
    Usuario = posiciona(new QLineEdit(this), "Usuario", 44, 199, 120, AlturaCampo);
    Usuario->setMaxLength(10);
    forcaMaiusculas(Usuario);
    Label3 = rotulo("Label3", QStringLiteral("Senha"), this, 173, 183);
    Senha = posiciona(new QLineEdit(this), "Senha", 173, 199, 120, AlturaCampo);
    Senha->setMaxLength(8);
    Senha->setEchoMode(QLineEdit::Password);
    forcaMaiusculas(Senha);
    Label1 = rotulo("Label1", QStringLiteral("Data mov.:"), this, 302, 183);
    DataMov = posiciona(new DateMaskEdit(this), "DataMov", 302, 199, 89, AlturaCampo);
    // Disabled at the start; aplica then sets it from the logic's DataMov state.
    DataMov->setEnabled(false);
    Label5 = rotulo("Label5", QStringLiteral("Filial:"), this, 44, 230);
    CodEmpresa = posiciona(new QLineEdit(this), "CodEmpresa", 44, 246, 25, AlturaCampo);
    CodEmpresa->setMaxLength(2);
    // Digits and "." only, typed or pasted (backspace always works).
    CodEmpresa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), CodEmpresa));
    MostraEmpresa = posiciona(new ListaLookup(this), "MostraEmpresa", 74, 246, 219, AlturaCampo);
    BtOk = botao("BtOk", QStringLiteral("&Ok"), this);
    BtOk->setGeometry(302, 244, 89, 22);
    BtCancelar = botao("BtCancelar", QStringLiteral("&Sair"), this);
    BtCancelar->setGeometry(395, 244, 89, 22);
    BtCancelar->setToolTip(QStringLiteral("Sair"));
    BtReativarLeitor = botao("BtReativarLeitor", QStringLiteral("F2 - Reativar Leitor"), this);
    BtReativarLeitor->setGeometry(44, 372, 144, 21);
    LbAguardaLeitor = rotulo("LbAguardaLeitor", QStringLiteral("Aguarde..."), this, 44, 353);
    LbAguardaLeitor->setFont(negrito);
    LbAguardaLeitor->adjustSize();
    LbCaption = posiciona(new QLabel(this), "LbCaption", 44, 290, 440, 20);
    LbCaption->setFont(negrito);
    LbCaption->setVisible(false);

    Image1 = posiciona(new RotuloClicavel(this), "Image1", 590, 312, 32, 32);
    Image1->setPixmap(chave());
    Image1->setToolTip(QStringLiteral("Alterar a senha"));
    Image1->setCursor(Qt::PointingHandCursor);
    lblinformacoes = posiciona(new RotuloClicavel(this), "lblinformacoes", 497, 379, 144, 16);
    lblinformacoes->setText(QStringLiteral("Requisitos Técnicos"));
    lblinformacoes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont sublinhado = verdana;
    sublinhado.setUnderline(true);
    lblinformacoes->setFont(sublinhado);
    lblinformacoes->setStyleSheet(QStringLiteral("color: blue"));
    lblinformacoes->setCursor(Qt::PointingHandCursor);
    lblinformacoes->setToolTip(qt(login::SenhaIni::EnderecoRequisitosPadrao));

    // Every entry control and its label appears only when the layout timer has run.
    for (QWidget* w : std::initializer_list<QWidget*>{LbEmpresa, Label2, Usuario, Label3, Senha, Label1,
                                                      DataMov, Label5, CodEmpresa, MostraEmpresa, BtOk,
                                                      BtCancelar, BtReativarLeitor, LbAguardaLeitor})
        w->setVisible(false);

    // Tab order follows the layout, left to right and then down.
    setTabOrder(Usuario, Senha);
    setTabOrder(Senha, DataMov);
    setTabOrder(DataMov, CodEmpresa);
    setTabOrder(CodEmpresa, MostraEmpresa);
    setTabOrder(MostraEmpresa, BtOk);
    setTabOrder(BtOk, BtCancelar);
    setTabOrder(BtCancelar, BtReativarLeitor);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Started on each show and stopped at its first tick, so it fires once per show, after
    // EsperaLayout.
    Timer1->setInterval(EsperaLayout);
    TempoOcioso1 = new TTempoOcioso(this);
    TempoOcioso1->setObjectName(QStringLiteral("TempoOcioso1"));
    // Idle detection stays off until the logic turns it on through ativaTempoOcioso.
    TempoOcioso1->setActive(false);
    TempoOcioso1->setTempoOcioso(0);
}

void TTelaSenha::ligaEventos() {
    // The key preview sees keys before the focused control: Escape acts as Sair, and teclaPrevia
    // decides about the other keys.
    keyPreview_ = new KeyPreview(this);
    keyPreview_->setEscape([this] { BtCancelarClick(); });
    keyPreview_->setKeyHandler([this](int tecla, Qt::KeyboardModifiers) { return teclaPrevia(tecla); });

    // Leaving a field with Enter runs that field's exit step; the code field and the list share
    // CodEmpresaExit2.
    aoSairComEnter(Usuario, *keyPreview_, [this] { executa([this] { logica_->UsuarioExit2(); }); });
    aoSairComEnter(DataMov, *keyPreview_, [this] { executa([this] { logica_->DataMovExit2(); }); });
    aoSairComEnter(CodEmpresa, *keyPreview_, [this] { executa([this] { logica_->CodEmpresaExit2(); }); });
    aoSairComEnter(MostraEmpresa, *keyPreview_, [this] { executa([this] { logica_->CodEmpresaExit2(); }); });

    // Code and list stay in step both ways: typing a code selects the matching branch, and picking
    // a branch writes its code.
    connect(CodEmpresa, &QLineEdit::textChanged, this,
            [this](const QString& codigo) { MostraEmpresa->setChave(codigo.trimmed()); });
    connect(MostraEmpresa, &QComboBox::activated, this,
            [this] { CodEmpresa->setText(MostraEmpresa->chave()); });
    MostraEmpresa->setAoAbrir([this] {
        // An empty code proposes the first branch.
        if (CodEmpresa->text().trimmed().isEmpty() && MostraEmpresa->currentIndex() < 0 &&
            MostraEmpresa->count() > 0)
            MostraEmpresa->setCurrentIndex(0);
    });
    // Escape with the list open clears the code and puts the focus back on it.
    MostraEmpresa->setEscAberta([this] {
        CodEmpresa->clear();
        CodEmpresa->setFocus();
    });
    MostraEmpresa->setAoFecharSemTecla([this] {
        // Once the popup has given the focus back to the list.
        QTimer::singleShot(0, this, [this] {
            if (focusWidget() == MostraEmpresa)
                KeyPreview::focusNext(this, MostraEmpresa);
        });
    });

    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(BtReativarLeitor, &QPushButton::clicked, this, [this] { BtReativarLeitorClick(); });
    Image1->setOnClick([this] { Image1Click(); });
    lblinformacoes->setOnClick([this] { lblinformacoesClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    TempoOcioso1->setOnOcioso([this](TTempoOcioso&) { TempoOcioso1Ocioso(); });
    // Opens the address with the desktop's default handler for URLs.
    abreEndereco_ = [](const std::string& endereco) { QDesktopServices::openUrl(QUrl(qt(endereco))); };
}

// Returns true when the key is consumed. Up moves the focus back unless the list is dropped down;
// F2 acts only while the reactivate button is visible; Enter is never consumed.
bool TTelaSenha::teclaPrevia(int tecla) {
    switch (tecla) {
    case Qt::Key_Up:
        if (MostraEmpresa->droppedDown())
            return false;
        KeyPreview::focusPrevious(this);
        return true;
    case Qt::Key_F2:
        if (!BtReativarLeitor->isVisible())
            return false;
        BtReativarLeitorClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Right after Enter, an empty code drops the list down when the focus lands on it.
        if (focusWidget() == CodEmpresa && CodEmpresa->text().trimmed().isEmpty())
            QTimer::singleShot(0, this, [this] {
                if (MostraEmpresa->hasFocus() && MostraEmpresa->isEnabled())
                    MostraEmpresa->showPopup();
            });
        return false;
    default:
        return false;
    }
}

// Does nothing once the logic has ended. The copy and the step run together inside runGuarded,
// then aplica shows the result.
void TTelaSenha::executa(const std::function<void()>& passo) {
    if (logica_->encerrado())
        return;
    runGuarded([&] {
        copia();
        passo();
    });
    aplica();
    if (logica_->encerrado()) {
        // fechando_ lets closeEvent and reject accept the close; idle detection is stopped so it
        // cannot reopen the dialog.
        fechando_ = true;
        TempoOcioso1->setActive(false);
        done(QDialog::Rejected);
    }
}

// Only text flows from the widgets to the logic; enabled, visible and focus flow only the other
// way, in aplica.
void TTelaSenha::copia() {
    login::SenhaIni::Campos& c = logica_->campos();
    c.Usuario.texto = texto(Usuario->text());
    c.Senha.texto = texto(Senha->text());
    c.DataMov.texto = DataMov->texto();
    c.CodEmpresa.texto = texto(CodEmpresa->text());
    c.MostraEmpresa.texto = texto(MostraEmpresa->chave());
}

void TTelaSenha::preencheFiliais() {
    // The selected code is kept across the refill and put back on the list afterwards.
    const QString atual = MostraEmpresa->chave();
    MostraEmpresa->clear();
    for (const auto& filial : logica_->filiais())
        MostraEmpresa->addItem(qt(filial.NomeEmpresa), qt(filial.CodEmpresa));
    MostraEmpresa->setChave(atual);
}

void TTelaSenha::aplica() {
    login::SenhaIni::Campos& c = logica_->campos();
    LbEmpresa->setText(qt(c.LbEmpresa.texto));
    mostra(LbEmpresa, c.LbEmpresa);
    mostraTexto(Usuario, c.Usuario);
    // Labels follow their field's visibility but not its enabled state.
    Label2->setVisible(c.Usuario.visivel);
    mostraTexto(Senha, c.Senha);
    Label3->setVisible(c.Senha.visivel);
    if (DataMov->texto() != c.DataMov.texto)
        DataMov->setTexto(c.DataMov.texto);
    mostra(DataMov, c.DataMov);
    Label1->setVisible(c.DataMov.visivel);
    Label5->setText(qt(c.Label5.texto));
    mostra(Label5, c.Label5);
    mostraTexto(CodEmpresa, c.CodEmpresa);
    MostraEmpresa->setChave(qt(c.MostraEmpresa.texto));
    mostra(MostraEmpresa, c.MostraEmpresa);
    mostra(BtOk, c.BtOk);
    mostra(BtCancelar, c.BtCancelar);
    mostra(BtReativarLeitor, c.BtReativarLeitor);
    mostra(LbAguardaLeitor, c.LbAguardaLeitor);
    keyPreview_->setActive(c.keyPreview);
    // Focus is a one-off request: it is reset once taken and skipped if the target is hidden or
    // disabled, so a later aplica does not move the focus again.
    if (c.foco) {
        QWidget* alvo = controle(*c.foco);
        c.foco.reset();
        if (alvo->isVisibleTo(this) && alvo->isEnabled())
            alvo->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* TTelaSenha::controle(Campo campo) const {
    switch (campo) {
    case Campo::Usuario:
        return Usuario;
    case Campo::Senha:
        return Senha;
    case Campo::DataMov:
        return DataMov;
    case Campo::CodEmpresa:
        return CodEmpresa;
    case Campo::MostraEmpresa:
        return MostraEmpresa;
    case Campo::BtOk:
        return BtOk;
    case Campo::BtCancelar:
        return BtCancelar;
    case Campo::BtReativarLeitor:
        return BtReativarLeitor;
    }
    // Fallback for a value outside the listed cases.
    return Usuario;
}

void TTelaSenha::BtOkClick() {
    executa([this] { logica_->BtOkClick(); });
}

void TTelaSenha::BtCancelarClick() {
    executa([this] { logica_->BtCancelarClick(); });
}

void TTelaSenha::BtReativarLeitorClick() {
    executa([this] { logica_->BtReativarLeitorClick(); });
}

void TTelaSenha::Image1Click() {
    bool abre = false;
    // The result is read after executa. If the logic has already ended, executa skips the step and
    // abre stays false, so nothing opens.
    executa([&] { abre = logica_->Image1Click(); });
    if (abre && alteraSenha_)
        alteraSenha_(*this);
}

void TTelaSenha::lblinformacoesClick() {
    std::string endereco;
    executa([&] { endereco = logica_->EnderecoRequisitosTecnicos(); });
    // An empty address means there is nothing to open.
    if (!endereco.empty() && abreEndereco_)
        abreEndereco_(endereco);
}

void TTelaSenha::Timer1Timer() {
    // Stopped first, so the step runs once per show.
    Timer1->stop();
    executa([this] { logica_->Timer1Timer(); });
    // The list is refilled after the timer step and the fields are applied again over it.
    preencheFiliais();
    aplica();
}

void TTelaSenha::TempoOcioso1Ocioso() {
    bool mostrar = false;
    // The logic decides, given whether the dialog is visible now, whether to show it again.
    executa([&] { mostrar = logica_->TempoOcioso1Ocioso(isVisible()); });
    if (!mostrar)
        return;
    // Shows the dialog modally again and blocks until it closes.
    exec();
}

bool TTelaSenha::event(QEvent* event) {
    // Activation runs when the window comes up, not each time one of its own boxes (or the
    // password change) gives it back the focus: those would empty the fields under the user.
    if (event->type() == QEvent::WindowActivate && !ativadaDesdeShow_) {
        // Reset on each show, so this block runs once per show.
        ativadaDesdeShow_ = true;
        imgSistema->setVisible(true);
        // Lowered beneath the controls it would otherwise cover.
        imgSistema->lower();
        executa([this] { logica_->FormActivate(); });
    }
    return QDialog::event(event);
}

void TTelaSenha::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Each program-caused show starts fresh: not closing and not yet activated.
    fechando_ = false;
    ativadaDesdeShow_ = false;
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    executa([this] { logica_->FormShow(); });
    Timer1->start();
}

void TTelaSenha::closeEvent(QCloseEvent* event) {
    // The close goes ahead only when the dialog closes itself or the logic has ended; FormClose
    // then runs before the base handling.
    if (fechando_ || logica_->encerrado()) {
        runGuarded([this] { logica_->FormClose(); });
        QDialog::closeEvent(event);
        return;
    }
    // The window closes only by a login or by the program's end: a close asked from outside
    // (Alt+F4 from the window manager) ends the program, as F4 does.
    event->ignore();
    BtCancelarClick();
}

void TTelaSenha::reject() {
    // Rejections, Escape included, are refused unless closing is allowed; Escape reaches
    // BtCancelarClick through the key preview instead.
    if (fechando_ || logica_->encerrado())
        QDialog::reject();
}

std::string TTelaSenha::caption() const {
    return caption_;
}

void TTelaSenha::setCaption(const std::string& caption) {
    caption_ = caption;
    setWindowTitle(qt(caption));
    LbCaption->setText(qt(caption));
    // The label appears only for a caption that is not empty and differs from the default one.
    LbCaption->setVisible(caption != login::SenhaIni::Caption && !caption.empty());
}

void TTelaSenha::processaMensagens() {
    // The logic asks in the middle of a step, to show where it stands ("Aguarde...", the fields
    // disabled while the levels load): the fields first, then the paint.
    aplica();
    // User input is excluded, so the user cannot start another step while the logic is in the
    // middle of one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TTelaSenha::beep() {
    QApplication::beep();
}

void TTelaSenha::esconde() {
    // fechando_ is set only while done runs, so reject and closeEvent accept this close and refuse
    // later ones again.
    fechando_ = true;
    LbCaption->setVisible(false);
    done(QDialog::Accepted);
    fechando_ = false;
}

void TTelaSenha::desativaTempoOcioso() {
    TempoOcioso1->setActive(false);
}

void TTelaSenha::ativaTempoOcioso(std::uint32_t milissegundos) {
    // The idle time is set before detection is switched on.
    TempoOcioso1->setTempoOcioso(milissegundos);
    TempoOcioso1->setActive(true);
}

bool TTelaSenha::listaTemFoco() const {
    // True while the branch list itself has the keyboard focus.
    return MostraEmpresa->hasFocus();
}

} // namespace gui
