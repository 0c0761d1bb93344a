#pragma once

#include "app/LoginValues.h"
#include "app/MemTable.h"
#include "app/Prompts.h"
#include "base/Clock.h"
#include "db/BdeDatabase.h"
#include "db/Connection.h"
#include "login/Controle.h"
#include "login/ItemMenu.h"
#include "login/LeitorDigital.h"
#include "login/PeriferiaErp.h"
#include "login/TSessao.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace login {

// What only the login window's form can do for its logic.
class TelaSenha {
public:
    virtual ~TelaSenha() = default;

    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // Lets the window repaint in the middle of a long step.
    virtual void processaMensagens() = 0;
    virtual void beep() = 0;
    // The login is done: the window hides and its modal call returns OK.
    virtual void esconde() = 0;
    // The idle lock: stopped, or watching with that many milliseconds.
    virtual void desativaTempoOcioso() = 0;
    virtual void ativaTempoOcioso(std::uint32_t milissegundos) = 0;
    // Whether the branch list has the focus (leaving the code field for the list is no error).
    virtual bool listaTemFoco() const = 0;
};

// What the login works with, handed to it by whoever creates the window.
struct ContextoSenhaIni {
    db::Connection& cnQuorvan;
    db::BdeDatabase& dbQuorvan; // the alias database, for the database context procedure
    app::Prompts& prompts;
    app::LoginValues& login; // the program-wide login values the login fills
    const base::Clock& relogio;
    TSessao& sessao;
    app::MemTable& tabelaAcessos; // the shell's access table (FORM, NIVEL)
    ItemMenu& menu;               // the main window's menu bar
    TelaSenha& tela;
    std::string sistema = "INT";
    // Ends the program: the main window's close query, then the end. Required.
    std::function<void()> encerraSistema{};
    // The main window's activation (its status bar shows the new login values).
    std::function<void()> ativaMenuPrin{};
    // The main window's caption, for the database context.
    std::function<std::string()> captionMenuPrin{};
    // The usage report of a window shown (the caption).
    std::function<void(const std::string& caption)> janelaMostrada{};
    // Where the usage reports are sent, once read at login. Null: the usage reports' own setting,
    // with this session as their source (fonteSessaoAnalytics).
    std::function<void(const std::string& url, const std::string& token)> servicoAnalytics{};
    // The ERP's components; null: the console's, which only log.
    PeriferiaErp* periferia = nullptr;
    // Null: criaLeitorDigital (no reader on this platform).
    FabricaLeitor fabricaLeitor{};
    // Starts the archiving of oversize logs. Null: the program's log file's.
    std::function<void()> validaTamanhoLogs{};
    // The local Firebird's version. Null: VersaoFirebirdLocal.
    std::function<std::string()> versaoFirebirdLocal{};
    // Where the bank logos are written ("Logos" below it). Empty: the executable's folder.
    std::filesystem::path pastaExecutavel{};
};

// The login window's logic (TTelaSenha): creation, the field checks, the login sequence, the
// idle-lock state, the post-login steps, and the entry points of the password change and the
// fingerprint login. The form copies its fields into campos() before each call and applies
// campos() (texts, enabled, visible, the focus) after it; boxes go through the prompts. Once
// encerrado() is true the program must end and the form does nothing more.
//
// Errors the login does not catch (a failing statement, a stored password not in its 24-digit
// form) are thrown to the form, which shows them and stays usable.
//
// The form, in short: FormCreate once; at every show FormShow, FormActivate, then Timer1Timer
// 150 ms later; UsuarioExit2 / DataMovExit2 / CodEmpresaExit2 when a field is left with Enter;
// BtOkClick on OK (and F2: BtReativarLeitorClick when the button is visible; Esc, F4 and "&Sair":
// EncerraSistema); the idle timer's event: TempoOcioso1Ocioso(isVisible()), and a modal show when
// it says so; Image1Click, then the "Altera Senha" window (AlteraSenha) and SenhaAlterada.
class SenhaIni {
public:
    static constexpr std::string_view Caption = "Senha Inicial";
    static constexpr std::string_view EnderecoRequisitosPadrao =
        "https://www.quorvan.com.br/requisitos-tecnicos";

    enum class Campo {
        Usuario,
        Senha,
        DataMov,
        CodEmpresa,
        MostraEmpresa,
        BtOk,
        BtCancelar,
        BtReativarLeitor
    };

    struct Campos {
        Controle LbEmpresa{.texto = {}, .habilitado = true, .visivel = false};
        Controle Usuario{.texto = {}, .habilitado = true, .visivel = false};
        Controle Senha{.texto = {}, .habilitado = true, .visivel = false};
        // The masked field's text: "  /  /    " when empty.
        Controle DataMov{.texto = "  /  /    ", .habilitado = false, .visivel = false};
        Controle Label5{.texto = "Filial:", .habilitado = true, .visivel = false}; // the branch label
        Controle CodEmpresa{.texto = {}, .habilitado = true, .visivel = false};
        // The branch list; its text is the chosen branch's code.
        Controle MostraEmpresa{.texto = {}, .habilitado = true, .visivel = false};
        Controle BtOk{.texto = "&Ok", .habilitado = true, .visivel = false};
        Controle BtCancelar{.texto = "&Sair", .habilitado = true, .visivel = false};
        Controle BtReativarLeitor{.texto = "F2 - Reativar Leitor", .habilitado = true, .visivel = false};
        Controle LbAguardaLeitor{.texto = "Aguarde...", .habilitado = true, .visivel = false};
        bool keyPreview = true;
        // The control the logic gave the focus to; the form moves it there and clears this.
        std::optional<Campo> foco;
    };

    struct FilialAtiva {
        std::string CodEmpresa;
        std::string NomeEmpresa;
    };

    explicit SenhaIni(ContextoSenhaIni contexto);
    ~SenhaIni();
    SenhaIni(const SenhaIni&) = delete;
    SenhaIni& operator=(const SenhaIni&) = delete;

    Campos& campos() { return campos_; }
    const Campos& campos() const { return campos_; }
    // The active branches in code order: the rows of the branch list.
    const std::vector<FilialAtiva>& filiais() const { return filiais_; }

    // Window events, in the order the window sees them.
    void FormCreate();
    void FormShow();     // reports the caption, sets "Senha Inicial", starts the reader
    void Timer1Timer();  // 150 ms after showing: lays the fields out
    void FormActivate(); // every activation: the MVGERAL trigger check
    void BtOkClick();    // the Firebird checks, then the login
    void BtCancelarClick() { EncerraSistema(); }
    void FormClose(); // stops the reader

    // Field checks, run when a field is left with Enter and again, in full, at OK.
    bool UsuarioExit2();
    bool DataMovExit2();
    bool CodEmpresaExit2();

    void AplicaFilialLocal();
    void DesabilitaCampos();
    void HabilitaCampos();
    void DefineDataMovimento();
    void EfetuaLogin();
    void RegistraFalha();
    void ConcluiLogin();
    // Ends the program once (the context's encerraSistema); the step that called it stops there.
    void EncerraSistema();

    bool FTrigger_MvGeral_Desativos();
    static std::string PMontaSqlTrigger_MvGeral_Desativos();
    // The statements of the Firebird checks, the database context and the fingerprint users.
    static std::string SqlVersaoServidor();
    static std::string SqlVersaoOds();
    static std::string SqlExisteAlteraContexto();
    static std::string SqlUsuariosDigitais();

    // The idle lock: prepares the locked state (only password, OK, exit and reader button). True
    // when the window must now be shown modally (it is not visible and the program is not ending).
    bool TempoOcioso1Ocioso(bool janelaVisivel);

    // Post-login steps.
    void AtualizaPeriodoCaixa();
    void OrdenaMenu();
    void MontaMeuMenu();
    void AlteraContexto();
    void AvisoCodigoBeneficio();
    // The personal-menu editor ("Configuração" of "M&eu Menu"): the ERP's, not this console's; says so.
    void ConfiguraMeuMenu();
    static constexpr std::string_view MensagemEditorMeuMenu =
        "A configuração do \"Meu Menu\" pertence ao ERP e não faz parte deste console.\r"
        "Use o ERP para configurar o seu menu pessoal.";

    // The password change: true when the change window is to open (for usuario()); the window
    // then hands the new password to SenhaAlterada.
    bool Image1Click();
    void SenhaAlterada(const std::string& novaSenha);
    std::string usuario() const;

    // The fingerprint reader: started at show when PARACAD's model names one; the button (or F2)
    // restarts it; what it read logs the user in.
    void IniciaLeitor();
    void BtReativarLeitorClick();
    void DigitalLida(const std::optional<std::string>& usuario);
    bool temLeitor() const { return leitor_ != nullptr; }

    // "Requisitos Técnicos": the address to open (LINKINFORMACOESQUORVAN, or the default).
    std::string EnderecoRequisitosTecnicos();

    bool encerrado() const { return encerrado_; }
    bool logado() const { return logado_; }
    bool emBloqueio() const { return emBloqueio_; }
    int tentativas() const { return tentativas_; }
    int loginsComSucesso() const { return loginsComSucesso_; }
    // The usage reports' address and token as read at the last login.
    const std::string& urlAnalytics() const { return urlAnalytics_; }
    const std::string& tokenAnalytics() const { return tokenAnalytics_; }

private:
    class Implementacao;
    struct Encerrado {}; // thrown by EncerraSistema to stop the step that called it

    template <typename F> void protegido(F&& passo);
    [[noreturn]] void encerra();
    void efetuaLogin();
    void registraFalha();
    void concluiLogin();
    void preencheSessao();
    void abreUsuario();
    bool filialAtiva(const std::string& codigo) const;
    bool senhaConfere(const std::string& digitada);
    void carregaUsuariosDigitais();
    void iniciaLeitor();

    ContextoSenhaIni ctx_;
    Campos campos_;
    std::vector<FilialAtiva> filiais_;
    std::unique_ptr<Implementacao> impl_;
    std::unique_ptr<LeitorDigital> leitor_;
    std::string urlAnalytics_;
    std::string tokenAnalytics_;
    int tentativas_ = 0;
    int loginsComSucesso_ = 0;
    bool encerrado_ = false;
    bool logado_ = false;
    bool emBloqueio_ = false;
};

} // namespace login
