/*
 * Connects the password login window to the main window. The constructor gives the main window a
 * command menu for the login to use. It then builds the login screen with a factory that assembles
 * the login logic's context from the main window, the menu logic and the caller's context. A
 * password change opens a modal window placed beside the login screen; when it is accepted, the
 * new password is fed back to the screen's logic.
 */
#include "gui/LoginTelaSenha.h"

#include "app/LoginValues.h"
#include "gui/TFAlteraSenha.h"
#include "gui/TMenuPrin.h"
#include "gui/TTelaSenha.h"
#include "login/AlteraSenha.h"
#include "login/TSessao.h"

namespace gui {
namespace {

void alteraSenha(TTelaSenha& tela, const app::ContextoJanela& contexto) {
    login::AlteraSenha logica(contexto.conexao, contexto.prompts, tela.logica().usuario());
    TFAlteraSenha janela(logica, contexto.janelaMostrada, &tela);
    janela.move(tela.pos() + QPoint(TFAlteraSenha::DesvioX, TFAlteraSenha::DesvioY));
    // A cancelled change leaves the login screen and its logic untouched.
    if (janela.exec() != QDialog::Accepted)
        return;
    // aplica runs only after the logic has taken the new password.
    tela.logica().SenhaAlterada(logica.novaSenha());
    tela.aplica();
}

} // namespace

LoginTelaSenha::LoginTelaSenha(app::MenuPrin& menu, TMenuPrin& janela, const app::ContextoJanela& contexto,
                               login::FabricaLeitor fabricaLeitor)
    : janela_(&janela), menuComandos_(menu) {
    // The main window is handed this object's menuComandos_, which lives as long as the login; the
    // destructor clears it again.
    janela.setMenuLogin(&menuComandos_);
    // The factory captures the context and reader factory by copy, and the menu, the main window
    // and this object by reference.
    tela_ =
        std::make_unique<TTelaSenha>([&menu, &janela, contexto, fabricaLeitor, this](login::TelaSenha& tela) {
            login::ContextoSenhaIni c{
                .cnQuorvan = contexto.conexao,
                .dbQuorvan = menu.DbQuorvan(),
                .prompts = contexto.prompts,
                .login = app::loginValues(),
                .relogio = contexto.relogio,
                .sessao = login::TSessao::getInstancia(),
                .tabelaAcessos = menu.acessos()->tabela,
                .menu = menuComandos_,
                .tela = tela,
                .sistema = std::string(app::MenuPrin::CodigoSistema),
                .encerraSistema = [&janela] { janela.EncerraPrograma(); },
                .ativaMenuPrin = [&janela] { janela.FormActivate(); },
                .captionMenuPrin = [&janela] { return janela.windowTitle().toUtf8().toStdString(); },
                .janelaMostrada = contexto.janelaMostrada,
                // The rest as the console runs: the analytics' own service, the ERP's periphery
                // that only logs, the program's log and Firebird client.
                .servicoAnalytics = {},
                .periferia = nullptr,
                .fabricaLeitor = fabricaLeitor,
                .validaTamanhoLogs = {},
                .versaoFirebirdLocal = {},
                .pastaExecutavel = {},
            };
            return std::make_unique<login::SenhaIni>(std::move(c));
        });
    tela_->setAlteraSenha([contexto](TTelaSenha& tela) { alteraSenha(tela, contexto); });
}

LoginTelaSenha::~LoginTelaSenha() {
    // The QPointer is null once the main window has been destroyed, so no call reaches a dead
    // window.
    if (janela_)
        janela_->setMenuLogin(nullptr);
}

bool LoginTelaSenha::showModal() {
    return tela_->exec() == QDialog::Accepted;
}

app::LoginWindowFactory fabricaLogin(app::MenuPrin& menu, TMenuPrin& janela) {
    // Captures the menu and the main window by reference, so the factory must not be called after
    // either is gone.
    return [&menu, &janela](const app::ContextoJanela& contexto) {
        return std::make_unique<LoginTelaSenha>(menu, janela, contexto);
    };
}

} // namespace gui
