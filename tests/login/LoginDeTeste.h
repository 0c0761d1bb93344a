/*
 * Fakes for the login window's collaborators and a gtest fixture that wires them into a
 * ContextoSenhaIni over a fresh demo database. TelaFalsa, PeriferiaGravada and LeitorFalso record
 * what the logic asks of the form, the ERP components and the reader, and the context's callbacks
 * count or collect their calls in fixture members. A test calls abre() to run creation, show,
 * activation and the timer in that order, then entra() to type and press OK, and finally inspects
 * the recorded members.
 */
#pragma once

#include "BancoDoNegocio.h"
#include "MenuDeTeste.h"
#include "app/LoginValues.h"
#include "app/MemTable.h"
#include "db/BdeDatabase.h"
#include "db/Query.h"
#include "login/LeitorDigital.h"
#include "login/PeriferiaErp.h"
#include "login/SenhaIni.h"
#include "login/TSessao.h"
#include "support/RelogioFalso.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace login::teste {

// What the form does for the logic, recorded.
class TelaFalsa : public TelaSenha {
public:
    std::string caption() const override { return caption_; }
    // Keeps the current caption and also appends each one to legendas, so tests can check the
    // whole sequence.
    void setCaption(const std::string& caption) override {
        caption_ = caption;
        legendas.push_back(caption);
    }
    void processaMensagens() override {}
    void beep() override { ++beeps; }
    void esconde() override { escondida = true; }
    // An empty tempoOcioso means the idle timer is off; otherwise it holds the last interval asked
    // for, in milliseconds.
    void desativaTempoOcioso() override { tempoOcioso.reset(); }
    void ativaTempoOcioso(std::uint32_t milissegundos) override { tempoOcioso = milissegundos; }
    bool listaTemFoco() const override { return listaComFoco; }

    std::string caption_ = "TelaSenha";
    std::vector<std::string> legendas; // every caption set, in order
    int beeps = 0;
    bool escondida = false;
    std::optional<std::uint32_t> tempoOcioso;
    bool listaComFoco = false;
};

// The ERP's components, as calls in order.
class PeriferiaGravada : public PeriferiaErp {
public:
    void VerificaAlertaFiscal(const std::string& codEmpresa) override {
        chamadas.push_back("alerta " + codEmpresa);
    }
    void AtualizaSchemasFiscais(const std::string& codEmpresa) override {
        chamadas.push_back("schemas " + codEmpresa);
    }
    void AvisoCodigoBeneficio(const std::string& estado) override {
        chamadas.push_back("beneficio " + estado);
    }
    // The item it fills is the menu bar's first.
    void PreencheMeuMenu(db::Connection& conexao, const std::string& usuario, ItemMenu& menuPrincipal,
                         const std::string& sistema) override {
        // Records the user, the system and the caption of the menu bar's first item; filho(0) must
        // exist, so the menu given needs at least one item.
        chamadas.push_back("meumenu " + usuario + " " + sistema + " " + menuPrincipal.filho(0).caption());
        conexaoMeuMenu = &conexao;
        ItemMenu& meuMenu = menuPrincipal.filho(0);
        for (const std::string& caption : itensMeuMenu)
            meuMenu.insereFilho(meuMenu.quantidadeFilhos(), "", caption, "TFMEUMENU", {});
    }
    std::vector<std::string> chamadas;
    const db::Connection* conexaoMeuMenu = nullptr;
    std::vector<std::string> itensMeuMenu; // the user's entries it puts in the personal menu
};

// A reader that recognises whom the test says.
class LeitorFalso : public LeitorDigital {
public:
    void inicia(const std::vector<UsuarioDigital>& usuarios, Reconhecimento callback) override {
        // The throw comes before anything is stored, so inicios counts only successful starts.
        if (falhaAoIniciar)
            throw std::runtime_error("dispositivo ocupado");
        carregados = usuarios;
        callback_ = std::move(callback);
        ++inicios;
    }
    void para() override {
        callback_ = nullptr;
        ++paradas;
    }
    bool reinicia() override { return reiniciaComSucesso; }
    // Hands the given result to the callback stored by inicia, so it needs a reader that has been
    // started and not yet stopped.
    void le(const std::optional<std::string>& usuario) { callback_(usuario); }

    std::vector<UsuarioDigital> carregados;
    int inicios = 0;
    int paradas = 0;
    bool falhaAoIniciar = false;
    bool reiniciaComSucesso = true;

private:
    Reconhecimento callback_;
};

// The login window's logic on a fresh demo database, driven as its form drives it.
class LoginDeTeste : public ::testing::Test {
protected:
    // conexao_ is initialised from negocio_, which is declared first, so the database already
    // exists here.
    LoginDeTeste() : conexao_(negocio_.banco().connect()) {
        // The alias database of the context procedure is the same file.
        negocio_.pasta().escreve("aliases.ini",
                                 "[Quorvan]\nSERVER NAME=" + negocio_.banco().path().string() + "\n");
    }

    // The context refers to fixture members, so it must not outlive the fixture.
    ContextoSenhaIni contexto() {
        ContextoSenhaIni ctx{.cnQuorvan = *conexao_,
                             .dbQuorvan = bde_,
                             .prompts = prompts_,
                             .login = valores_,
                             .relogio = relogio_,
                             .sessao = sessao_,
                             .tabelaAcessos = tabela_,
                             .menu = *menu_,
                             .tela = tela_};
        ctx.encerraSistema = [this] { ++encerramentos_; };
        ctx.ativaMenuPrin = [this] { ++ativacoesMenu_; };
        ctx.captionMenuPrin = [] { return std::string("Integração Web OffLine Servidor - v.29.07dd0(RL) "); };
        ctx.janelaMostrada = [this](const std::string& caption) { relatorios_.push_back(caption); };
        ctx.servicoAnalytics = [this](const std::string& url, const std::string& token) {
            servicos_.push_back(url + " " + token);
        };
        ctx.periferia = &periferia_;
        // The requested model is recorded first. leitor_ is handed over only once: after the first
        // call it is empty, so a second call, or a test that never set it, gets the "sem driver"
        // throw.
        ctx.fabricaLeitor = [this](std::string_view modelo) -> std::unique_ptr<LeitorDigital> {
            modelosPedidos_.push_back(std::string(modelo));
            if (!leitor_)
                throw std::runtime_error("sem driver");
            return std::move(leitor_);
        };
        ctx.validaTamanhoLogs = [this] { ++compactacoes_; };
        ctx.versaoFirebirdLocal = [this] { return versaoLocal_; };
        ctx.pastaExecutavel = negocio_.pasta().path();
        return ctx;
    }

    // Creation, show, activation and layout, as the window goes through them.
    SenhaIni& abre() {
        // Each abre() builds a new SenhaIni from a new context, destroying any earlier one.
        senha_ = std::make_unique<SenhaIni>(contexto());
        senha_->FormCreate();
        mostra();
        return *senha_;
    }
    // Can be called again to repeat show, activation and the timer on the same window.
    void mostra() {
        senha_->FormShow();
        senha_->FormActivate();
        senha_->Timer1Timer();
    }

    // Types into the fields and presses OK.
    void entra(const std::string& usuario, const std::string& senha, const std::string& filial = "01") {
        auto& c = senha_->campos();
        // Fields the logic has disabled keep their text; the branch defaults to "01".
        if (c.Usuario.habilitado)
            c.Usuario.texto = usuario;
        c.Senha.texto = senha;
        if (c.CodEmpresa.habilitado)
            c.CodEmpresa.texto = filial;
        senha_->BtOkClick();
    }

    std::vector<std::string> textosMostrados() const {
        std::vector<std::string> out;
        for (const auto& s : prompts_.shown())
            out.push_back(s.text);
        return out;
    }

    // The server's date ("dd/mm/yyyy"), as the fixture reads it.
    std::string dataServidor(int dias = 0) {
        db::Query q(*conexao_);
        // The date is computed by the server, shifted by dias days, so it follows the server's
        // clock and not the fake one.
        q.setSql("SELECT CAST('TODAY' AS DATE) + " + std::to_string(dias) + " AS D FROM RDB$DATABASE");
        q.open();
        const db::Timestamp t = q.field("D").asTimestamp();
        char texto[16];
        // "dd/mm/yyyy" takes 10 characters plus the terminator, which fits in the 16-byte buffer.
        std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", t.day, t.month, t.year);
        return texto;
    }

    void executa(std::initializer_list<std::string> comandos) { negocio_.executa(comandos); }

    BancoDoNegocio negocio_;
    std::unique_ptr<db::Connection> conexao_;
    db::BdeDatabase bde_{"Quorvan", "DbQuorvan"};
    testsupport::ScriptedPrompts prompts_;
    app::LoginValues valores_;
    // The fake clock starts at the real current time.
    testsupport::RelogioFalso relogio_{std::chrono::system_clock::now()};
    TSessao sessao_;
    app::MemTable tabela_{{{"FORM", 50}, {"NIVEL", 1}}};
    std::unique_ptr<MenuDeTeste> menu_ = menuDoConsole();
    TelaFalsa tela_;
    PeriferiaGravada periferia_;
    // Empty by default; a test must create the reader before the logic asks the factory for one.
    std::unique_ptr<LeitorFalso> leitor_;
    std::vector<std::string> modelosPedidos_;
    std::vector<std::string> relatorios_;
    std::vector<std::string> servicos_;
    std::string versaoLocal_ = "3.0";
    int encerramentos_ = 0;
    int ativacoesMenu_ = 0;
    int compactacoes_ = 0;
    // Declared last, so it is destroyed first, before the fakes, the connection and the database
    // that its context refers to.
    std::unique_ptr<SenhaIni> senha_;
};

} // namespace login::teste
