#pragma once

#include "app/ContextoJanela.h"
#include "base/IniFile.h"
#include "db/BackgroundWork.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "integration/BloqueioAtualizacao.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config {

// One item of a check list.
struct ItemMarcado {
    std::string nome;
    bool marcado = false;
    bool operator==(const ItemMarcado&) const = default;
};

// The configuration window's work, without its widgets: the opening upgrade, the parameters of
// PARAWEB and the log options, the table and area selection, the e-mail settings with their
// checks and test, and OK's sequence. The form copies what is typed into Campos and shows what
// the lists hold; tests drive this class directly.
class ConfigServer {
public:
    static constexpr std::string_view Legenda = "Configuração";
    static constexpr std::string_view AlertaEmail =
        "Os emails configurados abaixo serão notificados apenas quando erros ocorrerem durante a integração "
        "dos dados.\rOs e-mails são enviados a cada 24 horas, caso novos erros ocorram.";

    // The fields a check can send the focus to.
    enum class Campo { Destinatario, Remetente, Smtp, PortaEmail, UsuarioEmail, SenhaEmail, EmailSuporte };

    // The values of the window's controls, named after them. Numeric fields hold digits only.
    struct Campos {
        std::string edtItens;
        std::string edtQtdRegistrosFila;
        bool LogCompl = false;
        bool chkCadastrarTodasFiliaisCentralizador = false;
        std::string edtDestinatario;
        std::string edtRemetente;
        bool chkCriptoSSL = false;
        std::string edtSMTP;
        std::string edtPortaEmail;
        bool chkAutenticado = true;
        std::string edtUsuarioEmail;
        std::string edtSenhaEmail;
        bool chkEnviarEmailSuporte = false;
        std::string edtEmailSuporte;
    };

    // What the form is told to do: open, advance or close the progress window (a maximum above
    // 0 opens it), and put the focus in a field of the e-mail tab after a warning.
    struct Ligacoes {
        std::function<void(int maximo, bool fechar)> avancaProgresso;
        std::function<void(Campo)> focaCampo;
    };

    ConfigServer(const app::ContextoJanela& contexto, Ligacoes ligacoes = {});
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    // FormCreate: the opening upgrade (one at a time per database: BloqueioAtualizacao, waiting
    // up to esperaBloqueio for another run), the parameters and log options, the table and area
    // lists. Failures are shown through the prompts; the window opens all the same.
    void FormCreate();
    // FormClose: finishes, under the same lock, the one-time TRANSFESTOQUE.DATASINC fill when
    // the opening left it due (ConcluiPendencias, as "integweb upgrade" does); closes the second
    // connection.
    void FormClose();
    // An opening that purged delivered items leaves the engine to collect their row versions
    // (RecolheVersoesExcluidas), as long again as the purge or longer: that runs after
    // FormCreate, on an attachment of its own, while the window is in use. FormClose hands it to
    // the console, which keeps it going until the program ends (without a console it stops
    // where it is, and the next reader of the change log collects the rest); the command line,
    // whose process ends right after, waits for it here.
    void aguardaRecolha();

    std::chrono::milliseconds esperaBloqueio = integracao::EsperaBloqueioAtualizacao;

    Campos campos;
    const std::vector<ItemMarcado>& tabelas() const { return tabelas_; }
    const std::vector<ItemMarcado>& funcionalidades() const { return funcionalidades_; }
    const std::vector<int>& identificadores() const { return identificadores_; }
    bool selecaoAlterada() const { return selecaoAlterada_; }
    // lblAlertaEmail's caption, with the moment of the last report when there was one.
    const std::string& alertaEmail() const { return alertaEmail_; }
    bool alertaEmailVisivel() const { return alertaEmailVisivel_; }

    // Loading and saving.
    void CarregaParametros();
    void CarregaOpcoesLog();
    // Into the run's caminho.ini; nothing when that file does not exist.
    void GravaOpcoesLog();
    void GravaParametros();
    void GravaIntegracaoParaWeb();
    // OK: checks, saves, applies the selection, under the upgrade lock (the same wait). True when
    // the window may close. Refused when the opening did not load everything: saving would write
    // empty fields over the stored settings, and financial switches taken from empty lists.
    bool GravaConfiguracao();

    // Lists.
    void RemoveTabelasSemChave();
    void CarregaFuncionalidades();
    void ListTablesClickCheck(std::size_t indice, bool marcado);
    void MarcarTodas1Click();
    void DesmarcarTodas1Click();
    void ListFuncClickCheck(std::size_t indice, bool marcado);
    void MarcaTabelasFuncionalidade(int identificador, bool marca);
    // The area detail: "Funcionalidade: " + the name, and the area's tables with their marks.
    struct DetalheFuncionalidade {
        std::string legenda;
        std::vector<ItemMarcado> tabelas;
    };
    std::optional<DetalheFuncionalidade> btnVisualizarTabelasClick(std::optional<std::size_t> indice);
    // A mark clicked in the detail list is taken back with a hint.
    void ListaFuncTabelaClickCheck();
    bool IntegraReceber() const;
    bool IntegraPagar() const;
    bool IntegraBanco() const;

    // Check boxes of the e-mail tab and the log.
    void chkAutenticadoClick();
    bool usuarioSenhaHabilitados() const { return campos.chkAutenticado; }
    bool emailSuporteHabilitado() const { return campos.chkEnviarEmailSuporte; }
    void LogClick(bool marcado);

    // The e-mail checks: each warns, focuses its field and returns false when it fails.
    bool ValidaEmailsCliente();
    bool ValidaRemetente();
    bool ValidaSMTP();
    bool ValidaUsuarioEmail();
    bool ValidaSenhaEmail();
    bool ValidaPortaEmail();
    bool ValidaEmailSuporte();
    // Every text the columns can hold: Windows-1252 characters within the column's width.
    bool ValidaLimites();
    bool ValidaConfiguracaoEmail();
    // A field of the e-mail tab lost the focus; it is checked only when the last key was Enter.
    void SaidaCampo(Campo campo, bool ultimaTeclaEnter);
    // "Testar": saves every setting, then sends the test message. Refused, as OK is, when the
    // opening did not load everything.
    void TestaEnvioEmail();

    static constexpr std::string_view SemParametros =
        "As configurações não foram carregadas na abertura da janela; nada foi gravado. Feche a janela "
        "e abra-a novamente.";

private:
    std::optional<base::IniFile> preparaOpcoesLog() const;
    void abreSegundaConexao();
    void leTabelas();
    void marcaTabelasComCaptura();
    void atualizaTabelasSincronizacao();
    bool marcadaEmTabelas(std::string_view nome) const;
    bool marcadaEmFuncionalidades(std::string_view nome) const;
    bool aviso(std::string_view mensagem, Campo campo);
    bool parametrosCarregados() const;
    void encerraRecolha(bool aguardar);

    const app::ContextoJanela contexto_; // a copy: the caller's context may be a temporary
    Ligacoes ligacoes_;
    schema::TRotinasComunsConfiguracao rotinas_;
    db::Query query_;
    std::unique_ptr<db::Connection> segundaConexao_;
    std::vector<ItemMarcado> tabelas_;
    std::vector<ItemMarcado> funcionalidades_;
    std::vector<int> identificadores_;
    bool selecaoAlterada_ = false;
    bool dataSincPendente_ = false;
    bool carregado_ = false;
    std::string alertaEmail_{AlertaEmail};
    bool alertaEmailVisivel_ = true;
    std::unique_ptr<db::BackgroundWork> recolha_;
};

} // namespace config
