/*
 * Builds the server configuration dialog with three tabs, then creates config::ConfigServer with
 * two callbacks: one drives the progress helper, the other switches to the email tab and focuses
 * the named field. The form mirrors the entry state by hand: paraLogica copies the controls into
 * logica_->campos before a logic step, and daLogica writes them back together with the alert
 * label, the enabled states and both check lists. preenchendo_ mutes the lists' itemChanged
 * handlers while code fills them, and validando_ stops an Enter exit check from starting a second
 * one. fechada_ makes FormClose run once, from done or else from the destructor.
 */
#include "gui/TFConfigServer.h"

#include "gui/ErrorDisplay.h"
#include "gui/FocoEm.h"
#include "gui/KeyPreview.h"
#include "notify/ContaSuporte.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gui {
namespace {

using Campo = config::ConfigServer::Campo;

QString qt(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// QString::toStdString yields UTF-8, which qt decodes back the same way.
std::string std8(const QString& texto) {
    return texto.toStdString();
}

QPushButton* botao(const char* nome, const QString& legenda, QWidget* pai) {
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false); // Enter belongs to the key preview
    return b;
}

// A size of 0 sets no length limit; numerico adds a digits-only validator owned by the field, and
// an empty text still passes it.
QLineEdit* edit(const char* nome, QWidget* pai, int tamanho = 0, bool numerico = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (numerico) // digits only, typed or pasted
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QCheckBox* caixa(const char* nome, const QString& legenda, QWidget* pai) {
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QLabel* rotulo(const QString& texto, QWidget* pai, const char* nome = nullptr) {
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A check list laid out in columns, top to bottom.
QListWidget* listaMarcada(const char* nome, int colunas, int largura, QWidget* pai) {
    auto* l = new QListWidget(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(true);
    l->setResizeMode(QListView::Adjust);
    // Each cell is one column's share of the width less 8 pixels, and 20 high. For example, a
    // width of 600 with 2 columns gives cells 292 wide, and with 3 columns gives cells 192 wide.
    l->setGridSize(QSize(largura / colunas - 8, 20));
    l->setUniformItemSizes(true);
    return l;
}

void preenche(QListWidget* lista, const std::vector<config::ItemMarcado>& itens) {
    // Items are rebuilt only when the count differs. With the same count the existing names stay
    // and only the checks are updated, so a caller that needs new names must clear the list first.
    if (lista->count() != static_cast<int>(itens.size())) {
        lista->clear();
        for (const auto& i : itens) {
            auto* item = new QListWidgetItem(qt(i.nome), lista);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    // Rows are matched to itens by index; after the rebuild above, the two counts are equal.
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(itens[static_cast<std::size_t>(i)].marcado ? Qt::Checked
                                                                                 : Qt::Unchecked);
}

} // namespace

TFConfigServer::TFConfigServer(const app::ContextoJanela& contexto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      contexto_(contexto), progresso_(this) {
    setObjectName(QStringLiteral("FConfigServer"));
    setWindowTitle(qt(config::ConfigServer::Legenda));
    // The widgets must exist before the logic is created, since its callbacks reach PageControl1,
    // TabEmail and the email fields.
    montaTela();
    logica_ = std::make_unique<config::ConfigServer>(
        contexto_,
        config::ConfigServer::Ligacoes{[this](int maximo, bool fechar) { progresso_(maximo, fechar); },
                                       [this](Campo c) {
                                           PageControl1->setCurrentWidget(TabEmail);
                                           // focoEm returns a callable, and it is invoked at once.
                                           focoEm(campo(c))();
                                       }});
    // The wait cursor is restored after runGuarded, so it is restored even when FormCreate fails.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded([this] { logica_->FormCreate(); });
    QApplication::restoreOverrideCursor();
    // The controls are filled before liga connects any signals, so the first fill runs no handlers
    // and writes nothing back into the logic.
    daLogica();
    liga();
}

TFConfigServer::~TFConfigServer() {
    // The controls outlive the logic while QWidget's destructor runs: their last focus
    // events must not reach it.
    keyPreview_ = nullptr;
    for (auto* e : {edtDestinatario, edtRemetente, edtSMTP, edtPortaEmail, edtUsuarioEmail, edtSenhaEmail,
                    edtEmailSuporte})
        e->removeEventFilter(this);
    // Runs FormClose only if done never ran, such as when the dialog is destroyed without being
    // closed.
    if (!fechada_)
        logica_->FormClose();
}

void TFConfigServer::montaTela() {
    setFixedSize(Largura, Altura);
    QFont fonte = font();
    fonte.setPointSize(8);
    setFont(fonte);

    // Both counts take at most 3 digits.
    edtItens = edit("edtItens", this, 3, true);
    edtQtdRegistrosFila = edit("edtQtdRegistrosFila", this, 3, true);
    Log = caixa("Log", QStringLiteral("Gerar arquivo de log?"), this);
    Log->setLayoutDirection(Qt::RightToLeft); // the text left of the box
    Log->setChecked(true);
    // The log box starts ticked and disabled; the user cannot change it here.
    Log->setEnabled(false);
    LogCompl = caixa("LogCompl", QStringLiteral("Complementar com informações técnicas?"), this);
    chkCadastrarTodasFiliaisCentralizador =
        caixa("chkCadastrarTodasFiliaisCentralizador",
              QStringLiteral("Cadastrar em todas filiais do centralizador"), this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // The tab pages are made without a parent; addTab gives them the tab widget as parent.
    TabFuncionalidades = new QWidget;
    ListFunc = listaMarcada("ListFunc", 2, Largura - 30, TabFuncionalidades);
    QFont grande = ListFunc->font();
    grande.setPixelSize(17);
    ListFunc->setFont(grande);
    // 313 is the list's full height, which PageControl1Change restores; btnVisualizarTabelasClick
    // shrinks it to 65 to make room for the detail list.
    ListFunc->setFixedHeight(313);
    lblFuncionalidade = rotulo({}, TabFuncionalidades, "lblFuncionalidade");
    ListaFuncTabela = listaMarcada("ListaFuncTabela", 3, Largura - 30, TabFuncionalidades);
    // The detail label and list stay hidden until a function's tables are asked for.
    lblFuncionalidade->hide();
    ListaFuncTabela->hide();
    auto* funcs = new QVBoxLayout(TabFuncionalidades);
    funcs->addWidget(ListFunc);
    funcs->addWidget(lblFuncionalidade);
    funcs->addWidget(ListaFuncTabela, 1);
    funcs->addStretch();
    PageControl1->addTab(TabFuncionalidades, QStringLiteral("Funcionalidades"));

    TabTabelas = new QWidget;
    Label7 = rotulo(
        QStringLiteral("ATENÇÃO: Tabelas sem chave primária ou que todos os campos são chave primária não "
                       "serão exibidas!"),
        TabTabelas, "Label7");
    Label7->setWordWrap(true);
    ListTables = listaMarcada("ListTables", 2, Largura - 30, TabTabelas);
    // The right-click signal is connected in liga, where it opens PopupMenu1.
    ListTables->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto* tabelas = new QVBoxLayout(TabTabelas);
    tabelas->addWidget(Label7);
    tabelas->addWidget(ListTables, 1);
    PageControl1->addTab(TabTabelas, QStringLiteral("Tabelas para sincronização"));

    TabEmail = new QWidget;
    lblAlertaEmail = rotulo({}, TabEmail, "lblAlertaEmail");
    lblAlertaEmail->setWordWrap(true);
    lblAlertaEmail->setStyleSheet(QStringLiteral("color: blue;"));
    edtDestinatario = edit("edtDestinatario", TabEmail);
    btnTesteEmail = botao("btnTesteEmail", QStringLiteral("Testar"), TabEmail);
    edtRemetente = edit("edtRemetente", TabEmail);
    chkCriptoSSL = caixa("chkCriptoSSL", QStringLiteral("Criptografia SSL"), TabEmail);
    edtSMTP = edit("edtSMTP", TabEmail);
    // A port takes at most 5 digits.
    edtPortaEmail = edit("edtPortaEmail", TabEmail, 5, true);
    chkAutenticado = caixa("chkAutenticado", QStringLiteral("Autenticado"), TabEmail);
    edtUsuarioEmail = edit("edtUsuarioEmail", TabEmail);
    edtSenhaEmail = edit("edtSenhaEmail", TabEmail);
    edtSenhaEmail->setEchoMode(QLineEdit::Password);
    edtSenhaEmail->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    chkEnviarEmailSuporte =
        caixa("chkEnviarEmailSuporte", QStringLiteral("Enviar email para o Suporte"), TabEmail);
    lblEmailSuporte = rotulo(QStringLiteral("Email do Suporte"), TabEmail, "lblEmailSuporte");
    edtEmailSuporte = edit("edtEmailSuporte", TabEmail);
    const auto dominio = notify::dominioSuporte();
    lblAvisoEmailSuporte = rotulo(
        dominio.empty() ? QStringLiteral("Somente e-mails do domínio da equipe de suporte são suportados.")
                        : QStringLiteral("Somente e-mails do domínio %1 são suportados.").arg(qt(dominio)),
        TabEmail, "lblAvisoEmailSuporte");
    QFont pequena = lblAvisoEmailSuporte->font();
    pequena.setPointSize(7);
    lblAvisoEmailSuporte->setFont(pequena);
    auto* nota = rotulo(QStringLiteral("(Separe os emails com \"ponto e virgula\")"), TabEmail);
    nota->setFont(pequena);

    auto* email = new QGridLayout(TabEmail);
    email->addWidget(lblAlertaEmail, 0, 0, 1, 4);
    email->addWidget(rotulo(QStringLiteral("Email Cliente"), TabEmail), 1, 0, 1, 3);
    email->addWidget(edtDestinatario, 2, 0, 1, 3);
    email->addWidget(btnTesteEmail, 2, 3);
    email->addWidget(nota, 3, 0, 1, 3);
    email->addWidget(rotulo(QStringLiteral("Email do remetente:"), TabEmail), 4, 0);
    email->addWidget(edtRemetente, 4, 1, 1, 2);
    email->addWidget(chkCriptoSSL, 4, 3);
    email->addWidget(rotulo(QStringLiteral("Servidor SMTP:"), TabEmail), 5, 0);
    email->addWidget(edtSMTP, 5, 1);
    email->addWidget(rotulo(QStringLiteral("Porta"), TabEmail), 5, 2);
    email->addWidget(edtPortaEmail, 5, 3);
    email->addWidget(chkAutenticado, 6, 0);
    email->addWidget(rotulo(QStringLiteral("Usuário:"), TabEmail), 7, 0);
    email->addWidget(edtUsuarioEmail, 7, 1);
    email->addWidget(rotulo(QStringLiteral("Senha:"), TabEmail), 7, 2);
    email->addWidget(edtSenhaEmail, 7, 3);
    email->addWidget(chkEnviarEmailSuporte, 8, 0, 1, 2);
    email->addWidget(lblEmailSuporte, 9, 0);
    email->addWidget(edtEmailSuporte, 9, 1, 1, 3);
    email->addWidget(lblAvisoEmailSuporte, 10, 0, 1, 4);
    // The empty stretching row keeps the email rows packed at the top of the tab.
    email->setRowStretch(11, 1);
    PageControl1->addTab(TabEmail, QStringLiteral("Envio de Email"));

    lblIntegracaoTributaria =
        rotulo(QStringLiteral("Não é recomendado fazer a sincronização das tabelas de perfil "
                              "de imposto quando se usa a Integração Tributária"),
               this, "lblIntegracaoTributaria");
    lblIntegracaoTributaria->setWordWrap(true);
    lblIntegracaoTributaria->setStyleSheet(QStringLiteral("color: red;"));
    btnVisualizarTabelas = botao("btnVisualizarTabelas", QStringLiteral("Visualizar Tabelas"), this);
    BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"), this);
    BtCancelar->setToolTip(QStringLiteral("Cancelar"));
    BtOk = botao("BtOk", QStringLiteral("&Ok"), this);
    BtOk->setToolTip(QStringLiteral("Ok"));

    auto* tela = new QVBoxLayout(this);
    auto* numeros = new QGridLayout;
    numeros->addWidget(
        rotulo(QStringLiteral("Número de itens a serem sincronizados por vez com a base de dados do "
                              "cliente"),
               this, "Label4"),
        0, 0);
    numeros->addWidget(edtItens, 0, 1);
    numeros->addWidget(rotulo(QStringLiteral("Quantidade de registros processados pela fila por minuto:"
                                             "...................................................."),
                              this, "lblQtdRegistroFila"),
                       1, 0);
    numeros->addWidget(edtQtdRegistrosFila, 1, 1);
    numeros->setColumnStretch(0, 1);
    edtItens->setFixedWidth(40);
    edtQtdRegistrosFila->setFixedWidth(40);
    tela->addLayout(numeros);
    tela->addWidget(Log);
    tela->addWidget(LogCompl);
    tela->addWidget(chkCadastrarTodasFiliaisCentralizador);
    tela->addWidget(PageControl1, 1);
    tela->addWidget(lblIntegracaoTributaria);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnVisualizarTabelas);
    botoes->addStretch();
    botoes->addWidget(BtCancelar);
    botoes->addWidget(BtOk);
    tela->addLayout(botoes);

    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TFConfigServer::liga() {
    // keyPreview_ is set only here, so eventFilter ignores any focus-outs that happen while the
    // constructor is still filling the form.
    keyPreview_ = new KeyPreview(this);
    keyPreview_->setEscape([this] { reject(); });
    for (auto* e : {edtDestinatario, edtRemetente, edtSMTP, edtPortaEmail, edtUsuarioEmail, edtSenhaEmail,
                    edtEmailSuporte})
        e->installEventFilter(this);

    connect(BtOk, &QPushButton::clicked, this, [this] { runGuarded([this] { BtOkClick(); }); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(btnTesteEmail, &QPushButton::clicked, this,
            [this] { runGuarded([this] { btnTesteEmailClick(); }); });
    connect(btnVisualizarTabelas, &QPushButton::clicked, this,
            [this] { runGuarded([this] { btnVisualizarTabelasClick(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // Each menu action is created and connected in one step; the two actions act on the table list
    // through the logic.
    connect(PopupMenu1->addAction(QStringLiteral("Marcar Todas")), &QAction::triggered, this,
            [this] { MarcarTodas1Click(); });
    connect(PopupMenu1->addAction(QStringLiteral("Desmarcar Todas")), &QAction::triggered, this,
            [this] { DesmarcarTodas1Click(); });
    connect(ListTables, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(ListTables->viewport()->mapToGlobal(p)); });

    connect(ListTables, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (preenchendo_)
            return;
        runGuarded([&] {
            logica_->ListTablesClickCheck(static_cast<std::size_t>(ListTables->row(item)),
                                          item->checkState() == Qt::Checked);
        });
        // Both lists are redrawn from the logic after each tick, whether or not the logic's check
        // succeeded, so the screen always shows the logic's state.
        mostraListas();
    });
    connect(ListFunc, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (preenchendo_)
            return;
        runGuarded([&] {
            logica_->ListFuncClickCheck(static_cast<std::size_t>(ListFunc->row(item)),
                                        item->checkState() == Qt::Checked);
        });
        mostraListas();
    });
    connect(ListaFuncTabela, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (preenchendo_)
            return;
        // A tick in the detail list is undone at once, with preenchendo_ muting the handler for
        // that change; the logic is only told that a tick was tried.
        preenchendo_ = true;
        item->setCheckState(Qt::Unchecked);
        preenchendo_ = false;
        logica_->ListaFuncTabelaClickCheck();
    });
    // clicked fires only on the user's action, not on daLogica's setChecked, so filling the form
    // does not call back into the logic.
    connect(chkAutenticado, &QCheckBox::clicked, this, [this] {
        paraLogica();
        logica_->chkAutenticadoClick();
        // After the logic reacts, the whole form is refreshed, including which user and password
        // fields are enabled.
        daLogica();
    });
    connect(chkEnviarEmailSuporte, &QCheckBox::clicked, this, [this] {
        paraLogica();
        // This change needs no logic call, only the enabled state of the support email controls.
        habilitaCampos();
    });
    connect(Log, &QCheckBox::clicked, this, [this](bool marcado) {
        paraLogica();
        logica_->LogClick(marcado);
        daLogica();
    });
}

void TFConfigServer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous() && contexto_.janelaMostrada)
        contexto_.janelaMostrada(std8(windowTitle()));
}

bool TFConfigServer::eventFilter(QObject* watched, QEvent* event) {
    // keyPreview_ is null before liga runs and during destruction, so no exit check runs then.
    if (event->type() == QEvent::FocusOut && keyPreview_) {
        const int tecla = keyPreview_->lastKey();
        // Accepts both the main Return key and the keypad Enter.
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        const std::pair<QObject*, Campo> campos[] = {{edtDestinatario, Campo::Destinatario},
                                                     {edtRemetente, Campo::Remetente},
                                                     {edtSMTP, Campo::Smtp},
                                                     {edtPortaEmail, Campo::PortaEmail},
                                                     {edtUsuarioEmail, Campo::UsuarioEmail},
                                                     {edtSenhaEmail, Campo::SenhaEmail},
                                                     {edtEmailSuporte, Campo::EmailSuporte}};
        // Only the seven email fields, left with Enter, are checked; other controls and other ways
        // of leaving a field pass through.
        for (auto [objeto, c] : campos)
            if (objeto == watched && enter && !validando_) {
                // A check's warning moves the focus back to its field: the field that loses
                // it then is not checked in turn.
                validando_ = true;
                // The controls are copied first, so the check sees the text that was just typed.
                paraLogica();
                runGuarded([&] { logica_->SaidaCampo(c, true); });
                validando_ = false;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// accept, reject and Escape all close through done, so FormClose runs here on any close path.
void TFConfigServer::done(int resultado) {
    if (!fechada_) {
        // The flag is set before FormClose runs, so a failing FormClose still counts as closed and
        // the destructor does not run it again.
        fechada_ = true;
        runGuarded([this] { logica_->FormClose(); });
    }
    QDialog::done(resultado);
}

void TFConfigServer::paraLogica() {
    auto& c = logica_->campos;
    c.edtItens = std8(edtItens->text());
    c.edtQtdRegistrosFila = std8(edtQtdRegistrosFila->text());
    c.LogCompl = LogCompl->isChecked();
    c.chkCadastrarTodasFiliaisCentralizador = chkCadastrarTodasFiliaisCentralizador->isChecked();
    c.edtDestinatario = std8(edtDestinatario->text());
    c.edtRemetente = std8(edtRemetente->text());
    c.chkCriptoSSL = chkCriptoSSL->isChecked();
    c.edtSMTP = std8(edtSMTP->text());
    c.edtPortaEmail = std8(edtPortaEmail->text());
    c.chkAutenticado = chkAutenticado->isChecked();
    c.edtUsuarioEmail = std8(edtUsuarioEmail->text());
    c.edtSenhaEmail = std8(edtSenhaEmail->text());
    c.chkEnviarEmailSuporte = chkEnviarEmailSuporte->isChecked();
    c.edtEmailSuporte = std8(edtEmailSuporte->text());
}

void TFConfigServer::daLogica() {
    const auto& c = logica_->campos;
    edtItens->setText(qt(c.edtItens));
    edtQtdRegistrosFila->setText(qt(c.edtQtdRegistrosFila));
    LogCompl->setChecked(c.LogCompl);
    chkCadastrarTodasFiliaisCentralizador->setChecked(c.chkCadastrarTodasFiliaisCentralizador);
    edtDestinatario->setText(qt(c.edtDestinatario));
    edtRemetente->setText(qt(c.edtRemetente));
    chkCriptoSSL->setChecked(c.chkCriptoSSL);
    edtSMTP->setText(qt(c.edtSMTP));
    edtPortaEmail->setText(qt(c.edtPortaEmail));
    chkAutenticado->setChecked(c.chkAutenticado);
    edtUsuarioEmail->setText(qt(c.edtUsuarioEmail));
    edtSenhaEmail->setText(qt(c.edtSenhaEmail));
    chkEnviarEmailSuporte->setChecked(c.chkEnviarEmailSuporte);
    edtEmailSuporte->setText(qt(c.edtEmailSuporte));
    // The alert text can break lines with "\r", and a label only breaks on "\n".
    lblAlertaEmail->setText(qt(logica_->alertaEmail()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    lblAlertaEmail->setVisible(logica_->alertaEmailVisivel());
    habilitaCampos();
    mostraListas();
}

void TFConfigServer::habilitaCampos() {
    // The user and password fields can be edited only while the authentication box is ticked.
    edtUsuarioEmail->setEnabled(chkAutenticado->isChecked());
    edtSenhaEmail->setEnabled(chkAutenticado->isChecked());
    const bool suporte = chkEnviarEmailSuporte->isChecked();
    lblEmailSuporte->setEnabled(suporte);
    edtEmailSuporte->setEnabled(suporte);
    lblAvisoEmailSuporte->setEnabled(suporte);
}

void TFConfigServer::mostraListas() {
    // Filling sets check states, which fire itemChanged; the flag keeps those handlers from
    // sending the changes back to the logic.
    preenchendo_ = true;
    preenche(ListTables, logica_->tabelas());
    preenche(ListFunc, logica_->funcionalidades());
    preenchendo_ = false;
}

QWidget* TFConfigServer::campo(Campo c) const {
    switch (c) {
    case Campo::Destinatario:
        return edtDestinatario;
    case Campo::Remetente:
        return edtRemetente;
    case Campo::Smtp:
        return edtSMTP;
    case Campo::PortaEmail:
        return edtPortaEmail;
    case Campo::UsuarioEmail:
        return edtUsuarioEmail;
    case Campo::SenhaEmail:
        return edtSenhaEmail;
    case Campo::EmailSuporte:
        return edtEmailSuporte;
    }
    // Reached only for a value outside the listed fields.
    return nullptr;
}

// The wait cursor is restored after runGuarded, so it is restored even when the work fails.
void TFConfigServer::trabalhando(const std::function<void()>& trabalho) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(trabalho);
    QApplication::restoreOverrideCursor();
}

void TFConfigServer::BtOkClick() {
    paraLogica();
    bool fechar = false;
    // If GravaConfiguracao fails, fechar keeps its false value and the dialog stays open.
    trabalhando([&] { fechar = logica_->GravaConfiguracao(); });
    if (fechar)
        accept();
}

void TFConfigServer::BtCancelarClick() {
    reject();
}

void TFConfigServer::btnTesteEmailClick() {
    paraLogica();
    trabalhando([this] { logica_->TestaEnvioEmail(); });
}

void TFConfigServer::btnVisualizarTabelasClick() {
    const int linha = ListFunc->currentRow();
    // currentRow is -1 when no function is selected, and this is passed on as no row.
    const auto detalhe =
        logica_->btnVisualizarTabelasClick(linha < 0 ? std::nullopt : std::optional<std::size_t>(linha));
    // With no detail from the logic, the layout stays as it is.
    if (!detalhe)
        return;
    lblFuncionalidade->setText(qt(detalhe->legenda));
    preenchendo_ = true;
    // Clearing first makes preenche rebuild the items, so a function with as many tables as the
    // last one still shows its own names.
    ListaFuncTabela->clear();
    preenche(ListaFuncTabela, detalhe->tabelas);
    preenchendo_ = false;
    // The function list shrinks to 65 so the detail label and list fit below it.
    ListFunc->setFixedHeight(65);
    lblFuncionalidade->show();
    ListaFuncTabela->show();
}

void TFConfigServer::MarcarTodas1Click() {
    logica_->MarcarTodas1Click();
    mostraListas();
}

void TFConfigServer::DesmarcarTodas1Click() {
    logica_->DesmarcarTodas1Click();
    mostraListas();
}

void TFConfigServer::PageControl1Change() {
    // Viewing tables is offered only on the first tab, and any tab change collapses the detail
    // view back to the full function list.
    btnVisualizarTabelas->setEnabled(PageControl1->currentIndex() == 0);
    ListFunc->setFixedHeight(313);
    ListaFuncTabela->hide();
    lblFuncionalidade->hide();
}

} // namespace gui
