#include "TelaLoginNoBanco.h"

#include "base/CriptografiaUtil.h"
#include "gui/DateMaskEdit.h"
#include "gui/ListaLookup.h"
#include "gui/RotuloClicavel.h"
#include "gui/TFAlteraSenha.h"
#include "gui/TTempoOcioso.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using app::Comando;
using guitest::TelaLoginNoBanco;

// Runs `passo` inside the next modal loop once its window is up, and makes sure that loop ends
// even when the step fails, so a broken test fails instead of hanging. Timer events, not posted
// ones: what the window posts while the step runs (its exit checks) must be delivered inside it.
void dentroDoModal(std::function<void(QDialog&)> passo) {
    auto* espera = new QTimer;
    espera->setInterval(10);
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    QObject::connect(espera, &QTimer::timeout, [espera, inicio, passo] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal) {
            if (inicio->elapsed() > 15000) {
                espera->deleteLater();
                ADD_FAILURE() << "no modal window came up";
            }
            return;
        }
        espera->stop();
        espera->deleteLater();
        QPointer<QDialog> guarda(modal);
        QTimer::singleShot(15000, modal, [guarda] {
            if (guarda && guarda->isVisible())
                guarda->done(QDialog::Rejected);
        });
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        passo(*modal);
    });
    espera->start();
}

// What a label said each time it appeared.
class Aparicoes : public QObject {
public:
    explicit Aparicoes(QLabel* rotulo) { rotulo->installEventFilter(this); }
    QStringList textos;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            textos << static_cast<QLabel*>(watched)->text();
        return false;
    }
};

class TTelaSenhaTest : public ::testing::Test, public TelaLoginNoBanco {};

TEST_F(TTelaSenhaTest, FieldsAppearAfterTheLayoutTimerAtTheirPlacesAndLimits) {
    gui::TTelaSenha& t = tela();
    EXPECT_EQ(t.size(), QSize(682, 418));
    EXPECT_TRUE(t.windowFlags() & Qt::FramelessWindowHint);

    t.show();
    EXPECT_FALSE(t.Usuario->isVisible());
    EXPECT_FALSE(t.BtOk->isVisible());
    EXPECT_EQ(t.Timer1->interval(), 150);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.Usuario->isVisible(); }, 5000));
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Senha Inicial"));

    struct Linha {
        QWidget* controle;
        QRect lugar; // a height of 0: not fixed
        bool visivel;
        bool habilitado;
    };
    const std::vector<Linha> linhas{
        {t.LbEmpresa, {44, 163, 627, 0}, true, true},
        {t.Usuario, {44, 199, 120, 0}, true, true},
        {t.Senha, {173, 199, 120, 0}, true, true},
        {t.DataMov, {302, 199, 89, 0}, true, true}, // enabled with the others; the user decides later
        {t.CodEmpresa, {44, 246, 25, 0}, true, true},
        {t.MostraEmpresa, {74, 246, 219, 0}, true, true},
        {t.BtOk, {302, 244, 89, 22}, true, true},
        {t.BtCancelar, {395, 244, 89, 22}, true, true},
        {t.BtReativarLeitor, {44, 372, 144, 21}, false, true}, // no reader on this platform
        {t.LbAguardaLeitor, {44, 353, 0, 0}, false, true},
        {t.Image1, {590, 312, 0, 0}, true, true},
        {t.lblinformacoes, {497, 379, 144, 0}, true, true},
        {t.Label2, {44, 0, 0, 0}, true, true},
        {t.Label5, {44, 0, 0, 0}, true, true},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.controle->objectName().toStdString());
        EXPECT_EQ(l.controle->x(), l.lugar.x());
        if (l.lugar.y()) {
            EXPECT_EQ(l.controle->y(), l.lugar.y());
        }
        if (l.lugar.width()) {
            EXPECT_EQ(l.controle->width(), l.lugar.width());
        }
        if (l.lugar.height()) {
            EXPECT_EQ(l.controle->height(), l.lugar.height());
        }
        EXPECT_EQ(l.controle->isVisible(), l.visivel);
        EXPECT_EQ(l.controle->isEnabled(), l.habilitado);
    }
    EXPECT_EQ(t.LbEmpresa->text(), QStringLiteral("Casa Ipê Comércio de Utilidades Ltda"));
    EXPECT_EQ(t.BtOk->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(t.BtCancelar->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(t.lblinformacoes->text(), QStringLiteral("Requisitos Técnicos"));
    // The active branches, in code order, by name.
    ASSERT_EQ(t.MostraEmpresa->count(), 2);
    EXPECT_EQ(t.MostraEmpresa->itemData(0).toString(), QStringLiteral("01"));
    EXPECT_EQ(t.MostraEmpresa->itemData(1).toString(), QStringLiteral("02"));

    // Limits, typed as a user types.
    digita(t.Usuario, QStringLiteral("joana.maria.x"));
    EXPECT_EQ(t.Usuario->text(), QStringLiteral("JOANA.MARI"));
    digita(t.Senha, QStringLiteral("abc123xyz"));
    EXPECT_EQ(t.Senha->text(), QStringLiteral("ABC123XY"));
    EXPECT_EQ(t.Senha->echoMode(), QLineEdit::Password);
    digita(t.CodEmpresa, QStringLiteral("a1b.7"));
    EXPECT_EQ(t.CodEmpresa->text(), QStringLiteral("1."));
    // Pasted: three digits are cut to two, letters do not get in.
    for (const auto& [colado, fica] : {std::pair{QStringLiteral("123"), QStringLiteral("12")},
                                       std::pair{QStringLiteral("x9"), QString()}}) {
        t.CodEmpresa->clear();
        QApplication::clipboard()->setText(colado);
        t.CodEmpresa->paste();
        EXPECT_EQ(t.CodEmpresa->text(), fica) << colado.toStdString();
    }
    EXPECT_TRUE(prompts.shown().empty());

    // "Requisitos Técnicos" opens the document the database names.
    std::string aberto;
    t.setAbreEndereco([&](const std::string& endereco) { aberto = endereco; });
    t.lblinformacoes->click();
    EXPECT_EQ(aberto, "https://suporte.example.com.br/requisitos-tecnicos.pdf");
}

// Leaving a field checks it only when it was left with Enter.
TEST_F(TTelaSenhaTest, FieldsAreCheckedOnlyWhenLeftWithEnter) {
    mostra();
    struct Caso {
        QWidget* campo;
        QString texto;
        Qt::Key tecla;
        const char* mensagem; // nullptr: none
    };
    gui::TTelaSenha& t = tela();
    const std::vector<Caso> casos{
        {t.Usuario, {}, Qt::Key_Tab, nullptr},
        {t.Usuario, {}, Qt::Key_Return, "O usuário não pode ficar em branco!"},
        {t.Usuario, QStringLiteral("NINGUEM"), Qt::Key_Tab, nullptr},
        {t.Usuario, QStringLiteral("NINGUEM"), Qt::Key_Return, "Usuário inválido."},
        {t.CodEmpresa, QStringLiteral("9"), Qt::Key_Tab, nullptr},
        {t.CodEmpresa, QStringLiteral("9"), Qt::Key_Return, "Código de filial inválido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString() + " " + c.texto.toStdString() +
                     (c.tecla == Qt::Key_Tab ? " Tab" : " Enter"));
        prompts.clear();
        digita(c.campo, c.texto, c.tecla);
        if (!c.mensagem) {
            EXPECT_TRUE(prompts.shown().empty());
            EXPECT_FALSE(c.campo->hasFocus());
        } else {
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_EQ(prompts.shown()[0].text, c.mensagem);
            EXPECT_TRUE(c.campo->hasFocus());
        }
    }

    // A code is completed to two digits on Enter only.
    prompts.clear();
    digita(t.CodEmpresa, QStringLiteral("1"), Qt::Key_Tab);
    EXPECT_EQ(t.CodEmpresa->text(), QStringLiteral("1"));
    digita(t.CodEmpresa, QStringLiteral("2"), Qt::Key_Return);
    EXPECT_EQ(t.CodEmpresa->text(), QStringLiteral("02"));
    EXPECT_EQ(t.MostraEmpresa->chave(), QStringLiteral("02"));
    EXPECT_TRUE(prompts.shown().empty());
}

// The masked date as a user with date permission types it: the day alone is completed on Enter.
TEST_F(TTelaSenhaTest, ADayAloneIsCompletedToThisMonthOnEnter) {
    mostra();
    gui::TTelaSenha& t = tela();
    digita(t.Usuario, QStringLiteral("PRIMUS"), Qt::Key_Return);
    ASSERT_TRUE(t.DataMov->isEnabled());
    digita(t.DataMov, QStringLiteral("5"), Qt::Key_Tab);
    EXPECT_EQ(t.DataMov->texto(), "5 /  /    ");
    digita(t.DataMov, QStringLiteral("5"), Qt::Key_Return);
    EXPECT_EQ(t.DataMov->text(), QDate::currentDate().toString(QStringLiteral("05/MM/yyyy")));
    EXPECT_TRUE(prompts.shown().empty()) << ::testing::PrintToString(prompts.shown());
}

TEST_F(TTelaSenhaTest, UpArrowGoesBackAndEscEndsTheProgram) {
    mostra();
    gui::TTelaSenha& t = tela();
    t.Senha->setFocus();
    QTest::keyClick(t.Senha, Qt::Key_Up);
    EXPECT_TRUE(t.Usuario->hasFocus());
    EXPECT_EQ(encerramentos, 0);

    QTest::keyClick(t.Usuario, Qt::Key_Escape);
    EXPECT_EQ(encerramentos, 1);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(t.result(), QDialog::Rejected);
}

// Esc on the open branch list clears the code and goes back to it, instead of ending the program;
// a row clicked puts its code in the field and moves on.
TEST_F(TTelaSenhaTest, TheOpenBranchListTakesEscAndAClickedRow) {
    mostra();
    gui::TTelaSenha& t = tela();
    digita(t.CodEmpresa, QStringLiteral("01"));
    t.MostraEmpresa->setFocus();
    t.MostraEmpresa->showPopup();
    ASSERT_TRUE(t.MostraEmpresa->droppedDown());
    QTest::keyClick(t.MostraEmpresa->view(), Qt::Key_Escape);
    EXPECT_EQ(encerramentos, 0);
    EXPECT_FALSE(t.MostraEmpresa->droppedDown());
    EXPECT_TRUE(t.CodEmpresa->text().isEmpty());
    EXPECT_TRUE(t.CodEmpresa->hasFocus());

    // Opened on an empty code it proposes the first branch.
    t.MostraEmpresa->setFocus();
    t.MostraEmpresa->showPopup();
    EXPECT_EQ(t.MostraEmpresa->currentIndex(), 0);
    const QModelIndex segunda = t.MostraEmpresa->view()->model()->index(1, 0);
    QTest::mouseClick(t.MostraEmpresa->view()->viewport(), Qt::LeftButton, {},
                      t.MostraEmpresa->view()->visualRect(segunda).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.MostraEmpresa->droppedDown());
    EXPECT_EQ(t.CodEmpresa->text(), QStringLiteral("02"));
    // The window's focus (the platform here does not give the activation back after a popup).
    EXPECT_EQ(t.focusWidget(), t.BtOk);
    EXPECT_TRUE(prompts.shown().empty()) << ::testing::PrintToString(prompts.shown());
}

// A close asked from outside (Alt+F4) ends the program: the window never returns without a login.
TEST_F(TTelaSenhaTest, ClosingTheWindowEndsTheProgram) {
    mostra();
    tela().close();
    EXPECT_EQ(encerramentos, 1);
    EXPECT_FALSE(tela().isVisible());
}

TEST_F(TTelaSenhaTest, OrdinaryUserLogsInAndGetsTheMenuOfHisAccessRows) {
    janela->show();
    mostra();
    Aparicoes legenda(tela().LbCaption);
    entra(QStringLiteral("joana"), QStringLiteral("joana1"));
    ASSERT_FALSE(tela().isVisible()) << ::testing::PrintToString(prompts.shown());
    EXPECT_EQ(tela().result(), QDialog::Accepted);
    EXPECT_EQ(encerramentos, 0);
    // Nothing to say on the way (the context procedure ran through the alias, the cash period
    // was written), and the level loading was shown on the window, the window having no title bar.
    EXPECT_TRUE(prompts.shown().empty()) << ::testing::PrintToString(prompts.shown());
    EXPECT_EQ(legenda.textos.value(0), QStringLiteral("Configurando Níveis de Acessos..."));
    EXPECT_FALSE(tela().LbCaption->isVisibleTo(&tela()));

    // INT rows: CONFIG 3, FILIAL 3, CONSULTA 1, EXCLUIR 0, RETCAR 2; "Sair" always.
    const std::vector<std::pair<Comando, bool>> esperado{
        {Comando::Config, true},   {Comando::Filial, true}, {Comando::Consulta, true},
        {Comando::Excluir, false}, {Comando::Retcar, true}, {Comando::Sair, true},
    };
    for (const auto& [comando, habilitado] : esperado) {
        SCOPED_TRACE(std::string(app::definicao(comando).item));
        EXPECT_EQ(janela->item(comando)->isEnabled(), habilitado);
        EXPECT_EQ(janela->botao(comando)->isEnabled(), habilitado);
    }

    // The status bar shows who logged in where, on the server's date (no date permission).
    const std::string hoje = consulta("select cast('TODAY' as date) from rdb$database");
    EXPECT_EQ(janela->painel(1)->text(), QStringLiteral("JOANA"));
    EXPECT_EQ(janela->painel(0)->text(), QStringLiteral("Casa Ipê Comércio de Utilidades Ltda/") +
                                             QString::fromStdString(consulta(
                                                 "select NomeEmpresa from Filiais where CodEmpresa = '01'")));
    EXPECT_EQ(janela->painel(2)->text().toStdString(), app::loginValues().DataMovLogin);
    EXPECT_EQ(app::loginValues().FilialLogin, "01");
    EXPECT_EQ(app::loginValues().DataMovLogin.size(), 10u);
    EXPECT_FALSE(hoje.empty());

    // Her 10 idle minutes arm the lock.
    EXPECT_TRUE(tela().TempoOcioso1->Active());
    EXPECT_EQ(tela().TempoOcioso1->TempoOcioso(), 600000u);
}

// The console's own wiring: the main window's first activation shows the login modally, and the
// status bar shows the login once it returns.
TEST_F(TTelaSenhaTest, MainWindowShowsTheLoginModallyAtItsFirstActivation) {
    login.reset();
    menu.setLoginFactory(gui::consoleWindows().login(menu, *janela));
    bool entrou = false;
    dentroDoModal([&](QDialog& modal) {
        ASSERT_EQ(&modal, &tela());
        ASSERT_TRUE(QTest::qWaitFor([&] { return tela().Usuario->isVisible(); }, 5000));
        entra(QStringLiteral("JOANA"), QStringLiteral("JOANA1"));
        entrou = !tela().isVisible();
    });
    janela->show();
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.loginShown() || encerramentos > 0; }, 30000));

    EXPECT_TRUE(entrou) << ::testing::PrintToString(prompts.shown());
    EXPECT_EQ(encerramentos, 0);
    EXPECT_EQ(janela->painel(1)->text(), QStringLiteral("JOANA"));
    EXPECT_FALSE(janela->item(Comando::Excluir)->isEnabled());
    EXPECT_EQ(janela->menuBar()->actions().value(0)->text(), QStringLiteral("M&eu Menu"));
}

TEST_F(TTelaSenhaTest, PersonalMenuComesFirstAndItsEditorSaysItBelongsToTheErp) {
    janela->show();
    mostra();
    entra(QStringLiteral("JOANA"), QStringLiteral("JOANA1"));
    ASSERT_FALSE(tela().isVisible()) << ::testing::PrintToString(prompts.shown());

    const QList<QAction*> barra = janela->menuBar()->actions();
    ASSERT_EQ(barra.size(), 7);
    EXPECT_EQ(barra[0]->text(), QStringLiteral("M&eu Menu"));
    ASSERT_NE(barra[0]->menu(), nullptr);
    EXPECT_EQ(barra[1], janela->item(Comando::Config));
    QAction* configuracao = nullptr;
    for (QAction* a : barra[0]->menu()->actions())
        if (a->text() == QStringLiteral("Configuração"))
            configuracao = a;
    ASSERT_NE(configuracao, nullptr);

    prompts.clear();
    configuracao->trigger();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, login::SenhaIni::MensagemEditorMeuMenu);
}

// The idle lock: when the idle time runs out the same window comes back with only the password,
// OK, exit and the reader button usable; a wrong password keeps it, the right one logs in again
// and arms the lock anew with the user's time.
TEST_F(TTelaSenhaTest, IdleLockShowsTheWindowLockedToTheSameUser) {
    janela->show();
    mostra();
    entra(QStringLiteral("JOANA"), QStringLiteral("JOANA1"));
    ASSERT_FALSE(tela().isVisible()) << ::testing::PrintToString(prompts.shown());
    prompts.clear();

    bool verificou = false;
    dentroDoModal([&](QDialog& modal) {
        gui::TTelaSenha& t = tela();
        ASSERT_EQ(&modal, &t);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.Usuario->isVisible(); }, 5000));
        EXPECT_TRUE(t.logica().emBloqueio());
        EXPECT_FALSE(t.TempoOcioso1->Active());
        EXPECT_EQ(t.Usuario->text(), QStringLiteral("JOANA"));
        EXPECT_TRUE(t.Senha->text().isEmpty());
        for (QWidget* w :
             std::initializer_list<QWidget*>{t.Usuario, t.DataMov, t.CodEmpresa, t.MostraEmpresa})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{t.Senha, t.BtOk, t.BtCancelar, t.BtReativarLeitor})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

        digita(t.Senha, QStringLiteral("ERRADA"));
        t.BtOk->click();
        EXPECT_TRUE(mostrou("Senha inválida!"));
        EXPECT_TRUE(t.isVisible());
        digita(t.Senha, QStringLiteral("JOANA1"));
        t.BtOk->click();
        verificou = true;
    });
    // A short idle time instead of her ten minutes; the lock comes from the watch itself.
    tela().TempoOcioso1->setTempoOcioso(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return verificou && !tela().isVisible(); }, 30000));

    EXPECT_TRUE(verificou);
    EXPECT_EQ(tela().result(), QDialog::Accepted);
    EXPECT_FALSE(tela().logica().emBloqueio());
    EXPECT_EQ(encerramentos, 0);
    EXPECT_EQ(app::loginValues().UsuarioLogin, "JOANA");
    EXPECT_TRUE(tela().TempoOcioso1->Active());
    EXPECT_EQ(tela().TempoOcioso1->TempoOcioso(), 600000u);
}

TEST_F(TTelaSenhaTest, PasswordChangeChecksItsFieldsAndStoresTheNewPassword) {
    mostra();
    gui::TTelaSenha& t = tela();
    digita(t.Usuario, QStringLiteral("JOANA"), Qt::Key_Return);
    digita(t.Senha, QStringLiteral("JOANA1"));
    prompts.clear();

    QPoint lugar;
    dentroDoModal([&](QDialog& modal) {
        auto* altera = dynamic_cast<gui::TFAlteraSenha*>(&modal);
        ASSERT_NE(altera, nullptr);
        EXPECT_EQ(altera->windowTitle(), QStringLiteral("Altera Senha"));
        lugar = altera->pos();
        EXPECT_EQ(altera->NovaSenha->maxLength(), 8);
        EXPECT_EQ(altera->ConfirmaSenha->echoMode(), QLineEdit::Password);

        digita(altera->NovaSenha, {}, Qt::Key_Return);
        EXPECT_TRUE(mostrou("Nova Senha não pode ficar em Branco !!!"));
        EXPECT_TRUE(altera->NovaSenha->hasFocus());
        digita(altera->NovaSenha, QStringLiteral("nova1"), Qt::Key_Return);
        digita(altera->ConfirmaSenha, QStringLiteral("outra"), Qt::Key_Return);
        EXPECT_TRUE(mostrou("Senha de Confirmação diferente da Nova Senha !!!"));
        EXPECT_TRUE(altera->ConfirmaSenha->text().isEmpty());
        EXPECT_TRUE(altera->ConfirmaSenha->hasFocus());
        QTest::keyClick(altera->ConfirmaSenha, Qt::Key_Up);
        EXPECT_TRUE(altera->NovaSenha->hasFocus());
        digita(altera->ConfirmaSenha, QStringLiteral("nova1"));
        altera->BtOk->click();
    });
    t.Image1->click();

    EXPECT_EQ(lugar, t.pos() + QPoint(50, 70));
    EXPECT_EQ(t.Senha->text(), QStringLiteral("NOVA1"));
    EXPECT_EQ(consulta("select Senha from CadUsua where Usuario = 'JOANA'"),
              base::CodificaDecimal("NOVA1", 8));
}

} // namespace

namespace {

// A reader that restarts when asked, noting what the window showed meanwhile.
class LeitorFalso : public login::LeitorDigital {
public:
    explicit LeitorFalso(std::function<void()> aoReiniciar) : aoReiniciar_(std::move(aoReiniciar)) {}
    void inicia(const std::vector<login::UsuarioDigital>&, Reconhecimento callback) override {
        callback_ = std::move(callback);
    }
    void para() override { callback_ = {}; }
    bool reinicia() override {
        aoReiniciar_();
        return true;
    }

private:
    std::function<void()> aoReiniciar_;
    Reconhecimento callback_;
};

class TTelaSenhaLeitorTest : public ::testing::Test {
protected:
    bool aguardando = false;
    bool botaoHabilitado = true;
    // The reader starts when the window is shown.
    std::unique_ptr<TelaLoginNoBanco> ambiente = std::make_unique<TelaLoginNoBanco>(
        std::vector<std::string>{"update ParaCad set ModeloLeitorDigital = '0'"},
        [this](std::string_view modelo) -> std::unique_ptr<login::LeitorDigital> {
            EXPECT_EQ(modelo, "0");
            return std::make_unique<LeitorFalso>([this] {
                aguardando = ambiente->tela().LbAguardaLeitor->isVisible();
                botaoHabilitado = ambiente->tela().BtReativarLeitor->isEnabled();
            });
        });
};

// F2 restarts the reader: "Aguarde..." is up and the button disabled while it restarts.
TEST_F(TTelaSenhaLeitorTest, F2RestartsTheReaderShowingAguarde) {
    ambiente->mostra();
    gui::TTelaSenha& t = ambiente->tela();
    ASSERT_TRUE(t.BtReativarLeitor->isVisible());
    EXPECT_EQ(t.BtReativarLeitor->text(), QStringLiteral("F2 - Reativar Leitor"));

    t.Senha->setFocus();
    QTest::keyClick(t.Senha, Qt::Key_F2);
    EXPECT_TRUE(aguardando);
    EXPECT_FALSE(botaoHabilitado);
    EXPECT_TRUE(ambiente->mostrou("Reativação feita com sucesso."));
    EXPECT_FALSE(t.LbAguardaLeitor->isVisible());
    EXPECT_TRUE(t.BtReativarLeitor->isEnabled());
    EXPECT_TRUE(t.Usuario->hasFocus());
}

} // namespace
