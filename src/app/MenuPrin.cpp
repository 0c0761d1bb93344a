#include "app/MenuPrin.h"

#include "base/CaminhoIni.h"
#include "conexao/ParametrosConexao.h"
#include "base/Versao.h"
#include "app/LoginValues.h"
#include "app/WindowShownReport.h"
#include "app/ShortDateFormat.h"

#include <filesystem>

namespace app {
MenuPrin::MenuPrin(Prompts& prompts) : prompts_(prompts), dbQuorvan_("Quorvan", "DbQuorvan") {
    permitidos_.fill(true);
    panels_[4] = TextoPainel4;
}

MenuPrin::~MenuPrin() = default;

ContextoJanela MenuPrin::contexto() {
    return {cnQuorvan_, prompts_, loginValues(), *relogio_, reportWindowShown,
            [this](std::unique_ptr<db::BackgroundWork> trabalho) { mantemEmSegundoPlano(std::move(trabalho)); }};
}

void MenuPrin::mantemEmSegundoPlano(std::unique_ptr<db::BackgroundWork> trabalho) {
    std::erase_if(emSegundoPlano_, [](const auto& t) { return t->finished(); });
    emSegundoPlano_.push_back(std::move(trabalho));
}

bool MenuPrin::FormCreate() {
    caption_ = std::string(TituloPrograma) + std::string(base::Versao);
    if (!ConectaBanco())
        return false;
    setShortDateFormat("dd/mm/yyyy");
    try {
        acessos_ = CarregaAcessos(cnQuorvan_);
        filiais_ = MemTable::select(cnQuorvan_, "Select * From Filiais");
    } catch (const std::exception& error) {
        // Without its access datasets and branch list the window cannot work: say why and end,
        // rather than show a main window that fails at every step.
        prompts_.message(Icon::Error, TituloErro, error.what());
        return false;
    }
    return true;
}

bool MenuPrin::ConectaBanco() {
    const std::filesystem::path arquivo = base::caminhoIniPadrao();
    if (!std::filesystem::exists(arquivo) && confCaminhoIni_)
        confCaminhoIni_();
    try {
        const auto dados = conexao::lerDadosCaminhoIni(arquivo);
        cnQuorvan_.close();
        cnQuorvan_.open(conexao::parametrosConexao(dados));
        // The login opens the alias database, the same ERP database, as the main connection does.
        dbQuorvan_.setMainConnection(cnQuorvan_.params());
    } catch (const std::exception& error) {
        prompts_.message(Icon::Information, TituloInformacao, std::string(MensagemSemConexao) + "\r" + error.what());
    }
    return cnQuorvan_.connected();
}

bool MenuPrin::FormActivate() {
    sistemaPrograma() = CodigoSistema;
    // The login keeps its window for the program's life, so "shown" and "exists" differ only
    // while it is up: an activation during the login itself must not start a second one.
    if (!loginShown_ && !login_) {
        if (loginFactory_) {
            login_ = loginFactory_(contexto());
            if (!login_->showModal())
                return false;
        }
        loginShown_ = true;
    }
    atualizaPaineis();
    return true;
}

void MenuPrin::atualizaPaineis() {
    const LoginValues& login = loginValues();
    filiais_.locate("CodEmpresa", login.FilialLogin);
    panels_[0] = login.EmpresaLogin + "/" + filiais_.field("NomeEmpresa").asString();
    panels_[1] = login.UsuarioLogin;
    panels_[2] = login.DataMovLogin;
}

bool MenuPrin::permitido(Comando comando) const {
    return comando == Comando::Sair || permitidos_[static_cast<std::size_t>(comando)];
}

void MenuPrin::setPermitido(Comando comando, bool permitido) {
    permitidos_[static_cast<std::size_t>(comando)] = permitido;
    if (permissionsChanged_)
        permissionsChanged_();
}

} // namespace app
