#pragma once

#include "conexao/ParametrosConexao.h"
#include "db/BdeDatabase.h"
#include "db/Connection.h"
#include "app/AccessDatasets.h"
#include "app/ContextoJanela.h"
#include "app/Comandos.h"
#include "app/LoginWindow.h"
#include "app/MemTable.h"
#include "app/Prompts.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The console's frame, without its widgets: the start-up (connection, access datasets, branch
// list), the activation that logs in once and refreshes the status bar, and which commands the
// user may reach. It owns the main connection every window works on and hands each window it
// opens a context (contexto()) instead of itself.
class MenuPrin {
public:
    static constexpr std::string_view TituloPrograma = "Integração Web OffLine Servidor - ";
    static constexpr std::string_view CodigoSistema = "INT";
    static constexpr std::string_view MensagemSemConexao = conexao::TextoSemConexao;
    static constexpr int NumeroPaineis = 5;
    // Status panel 4 carries a fixed label.
    static constexpr std::string_view TextoPainel4 = "INT";

    // Shows the set-up window modally; called while caminho.ini is missing.
    using ConfCaminhoIniDialog = std::function<void()>;

    explicit MenuPrin(Prompts& prompts);
    ~MenuPrin();
    MenuPrin(const MenuPrin&) = delete;
    MenuPrin& operator=(const MenuPrin&) = delete;

    void setConfCaminhoIni(ConfCaminhoIniDialog dialog) { confCaminhoIni_ = std::move(dialog); }
    void setLoginFactory(LoginWindowFactory factory) { loginFactory_ = std::move(factory); }

    // The start-up: caption, connection, date format, access datasets, branch list. False
    // when the program must end at once, without showing any window.
    bool FormCreate();

    // Reads caminho.ini beside the executable (asking for it first when it is missing) and
    // connects. A failure is shown; true when connected.
    bool ConectaBanco();

    // On every activation: system code, the login at the first one, status panels. False when
    // the login says the program must end.
    bool FormActivate();

    const std::string& caption() const { return caption_; }
    const std::array<std::string, NumeroPaineis>& statusPanels() const { return panels_; }

    // What the windows opened from here work with.
    ContextoJanela contexto();
    // Work a closed window left running; it goes on until this frame closes, which stops it.
    void mantemEmSegundoPlano(std::unique_ptr<db::BackgroundWork> trabalho);
    std::size_t trabalhosEmSegundoPlano() const { return emSegundoPlano_.size(); }
    void setRelogio(const base::Clock& relogio) { relogio_ = &relogio; }

    db::Connection& cnQuorvan() { return cnQuorvan_; }
    db::BdeDatabase& DbQuorvan() { return dbQuorvan_; }
    MemTable& Filiais() { return filiais_; }
    // Null before a successful start-up.
    AccessDatasets* acessos() { return acessos_.get(); }
    LoginWindow* loginWindow() { return login_.get(); }
    bool loginShown() const { return loginShown_; }

    // The user's access to each command, as the login grants it; "Sair" is always allowed.
    bool permitido(Comando comando) const;
    void setPermitido(Comando comando, bool permitido);
    // Called whenever a permission changes, so that the window follows.
    void setPermissionsChanged(std::function<void()> callback) { permissionsChanged_ = std::move(callback); }

private:
    void atualizaPaineis();

    Prompts& prompts_;
    const base::Clock* relogio_ = &base::systemClock();
    ConfCaminhoIniDialog confCaminhoIni_;
    LoginWindowFactory loginFactory_;
    std::function<void()> permissionsChanged_;

    std::string caption_;
    std::array<std::string, NumeroPaineis> panels_;
    std::array<bool, TabelaComandos.size()> permitidos_;
    bool loginShown_ = false;

    // Declared before everything that reads through it, so that it closes last.
    db::Connection cnQuorvan_;
    db::BdeDatabase dbQuorvan_;
    MemTable filiais_;
    std::unique_ptr<AccessDatasets> acessos_;
    std::unique_ptr<LoginWindow> login_;
    std::vector<std::unique_ptr<db::BackgroundWork>> emSegundoPlano_;
};

} // namespace app
