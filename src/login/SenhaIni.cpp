/*
 * Drives the login window. Creation reads the company name, the server date and the active
 * branches. The exit handlers then check the user, the movement date and the branch, and
 * efetuaLogin checks the password, the active flag and any running database update before it loads
 * access levels, fills the session and runs the post-login steps. Implementacao holds what these
 * steps share, above all the CadUsua row that abreUsuario reads and that the later checks consult.
 * encerra sets encerrado_ and throws Encerrado, which protegido swallows at each public entry
 * point so later events do nothing; the idle lock clears logado_, and a fingerprint reader can log
 * users in through DigitalLida.
 */
#include "login/SenhaIni.h"

#include "analytics/TThreadDataAnalyticsRest.h"
#include "app/CompletaData.h"
#include "base/Datas.h"
#include "base/FileIo.h"
#include "base/Paths.h"
#include "base/Texto.h"
#include "base/Versao.h"
#include "conexao/TConexao.h"
#include "conexao/TraduzErroBanco.h"
#include "db/Query.h"
#include "log/TLogArquivo.h"
#include "login/AcessosSistema.h"
#include "login/Erro.h"
#include "login/FonteSessaoAnalytics.h"
#include "login/LogosBancos.h"
#include "login/NiveisAcesso.h"
#include "login/OrdenacaoMenu.h"
#include "login/PeriodoCaixa.h"
#include "login/SenhaUsuario.h"
#include "login/TParaDivDao.h"
#include "login/TipoErro.h"
#include "login/VersaoFirebird.h"
#include "schema/ExisteTabela.h"

#include <chrono>

namespace login {
namespace {

// Sender name given to every debug line this file writes to the log.
constexpr std::string_view Remetente = "TTelaSenha";
// The masked empty date: an unparseable movement date is reset to this text, and dataEmBranco
// counts it as blank.
constexpr std::string_view DataVazia = "  /  /    ";
constexpr std::string_view TituloInformacaoExclamacao = "Informação! ";

// These two user names may always edit the movement date, whatever their PodeMexerData value, both
// in UsuarioExit2 and in DefineDataMovimento.
bool usuarioMestre(std::string_view usuario) {
    return usuario == "PRIMUS" || usuario == "TUTOR";
}

// Blank means only spaces, slashes and underscores, so both an empty string and the "  /  /    "
// mask count as blank.
bool dataEmBranco(std::string_view texto) {
    return texto.find_first_not_of(" /_") == std::string_view::npos;
}

// Only the first character is compared against "S", so a stored "Sim" still grants the permission;
// an empty text gives an empty string instead of throwing.
std::string primeiroCaractere(const std::string& texto) {
    return texto.empty() ? std::string() : texto.substr(0, 1);
}

// The level loading's view of the login window: its entries are the logic's fields.
class TelaNiveis : public TelaNiveisAcesso {
public:
    // Holds references only; concluiLogin creates it as a local, so it never outlives the window
    // or this SenhaIni.
    TelaNiveis(TelaSenha& tela, SenhaIni& senhaIni) : tela_(tela), senhaIni_(senhaIni) {}
    std::string caption() const override { return tela_.caption(); }
    void setCaption(const std::string& caption) override { tela_.setCaption(caption); }
    void processaMensagens() override { tela_.processaMensagens(); }
    // Disabling goes through SenhaIni::DesabilitaCampos, so the local-branch lock is reapplied
    // along with it.
    void desabilitaEntradas() override { senhaIni_.DesabilitaCampos(); }

private:
    TelaSenha& tela_;
    SenhaIni& senhaIni_;
};

} // namespace

// The window's datasets and what the login remembers between its steps.
class SenhaIni::Implementacao {
public:
    // The system's access table, reloaded at creation and at every activation, then handed to
    // NiveisAcesso by concluiLogin.
    AcessosSistema acessos;
    app::MemTable filiais;                // the active branches, whole rows
    std::optional<app::MemTable> cadUsua; // the user's row, as last read
    // Remembers the menu's order the first time OrdenaMenu registers it, so users without
    // ORDENAMENU get that order back after another user's sort.
    OrdenacaoMenu ordenacao;
    // State column of the logged branch's row, set in concluiLogin; it stays empty when the branch
    // row is not found, and AvisoCodigoBeneficio then does nothing.
    std::string estadoFilial;
    // Empty until carregaUsuariosDigitais reads the fingerprint users once; after that the cached
    // list is reused.
    std::optional<std::vector<UsuarioDigital>> usuariosDigitais;
    bool primeiroInicioLeitor = true;

    // Replaces the whole filiais table with the active branches in code order and returns their
    // code and name pairs. The table is left at its first row, and concluiLogin later searches its
    // full rows.
    std::vector<FilialAtiva> abreFiliais(db::Connection& conexao) {
        filiais = app::MemTable::select(conexao,
                                        "Select * From Filiais where FilialAtiva = 'S' order by CodEmpresa");
        std::vector<FilialAtiva> lista;
        for (filiais.first(); !filiais.eof(); filiais.next())
            lista.push_back(
                {filiais.field("CodEmpresa").asString(), filiais.field("NomeEmpresa").asString()});
        filiais.first();
        return lista;
    }
};

// Every dependency the context leaves empty gets a default here, so later code calls periferia,
// fabricaLeitor, validaTamanhoLogs, versaoFirebirdLocal and servicoAnalytics without checking them
// first.
SenhaIni::SenhaIni(ContextoSenhaIni contexto)
    : ctx_(std::move(contexto)), impl_(std::make_unique<Implementacao>()) {
    if (!ctx_.periferia)
        ctx_.periferia = &periferiaPadrao();
    if (!ctx_.fabricaLeitor)
        ctx_.fabricaLeitor = criaLeitorDigital;
    if (!ctx_.validaTamanhoLogs)
        ctx_.validaTamanhoLogs = [] { logs::LogArquivo().ValidaTamanhoLogs(); };
    if (!ctx_.versaoFirebirdLocal)
        ctx_.versaoFirebirdLocal = VersaoFirebirdLocal;
    if (!ctx_.servicoAnalytics)
        ctx_.servicoAnalytics = [&sessao = ctx_.sessao](const std::string& url, const std::string& token) {
            analytics::TThreadDataAnalyticsRest::DefineServico(url, token);
            analytics::TThreadDataAnalyticsRest::DefineFonteSessao(fonteSessaoAnalytics(sessao));
        };
    if (ctx_.pastaExecutavel.empty())
        ctx_.pastaExecutavel = base::executableDir();
}

SenhaIni::~SenhaIni() {
    // Errors from stopping the reader are swallowed, because an exception leaving a destructor
    // would terminate the program.
    if (leitor_) {
        try {
            leitor_->para();
        } catch (...) {
        }
    }
}

// Runs one event step unless the login was already ended. Only Encerrado, which encerra throws, is
// caught, so it unwinds just to the event entry point; other exceptions still reach the caller.
template <typename F> void SenhaIni::protegido(F&& passo) {
    if (encerrado_)
        return;
    try {
        passo();
    } catch (const Encerrado&) {
    }
}

// ---- helpers over the window's datasets ----

namespace {

bool existeCampo(db::Connection& conexao, const std::string& tabela, const std::string& campo) {
    // Used before reading any optional column, so an older schema without the column skips the
    // behaviour tied to it.
    return schema::ExisteCampo(&conexao, tabela, campo);
}

// A column of PARACAD's first row, read only when the column exists; empty otherwise.
std::optional<std::string> paracad(db::Connection& conexao, const std::string& campo) {
    // A missing column gives nullopt, while an empty PARACAD gives an empty string, so callers can
    // tell "no such setting" from "setting with no value".
    if (!existeCampo(conexao, "PARACAD", campo))
        return std::nullopt;
    // Every column of PARACAD is read, but only the first row's value is returned.
    app::MemTable tabela = app::MemTable::select(conexao, "Select * from ParaCad");
    if (tabela.isEmpty())
        return std::string();
    tabela.first();
    return tabela.field(campo).asString();
}

std::string campoUsuario(const std::optional<app::MemTable>& cadUsua, std::string_view campo) {
    // With no row loaded, or no matching user, every column reads as an empty string, so tests
    // such as == "S" or == "N" come out false.
    if (!cadUsua || cadUsua->isEmpty())
        return {};
    return cadUsua->field(campo).asString();
}

// The bank logos beside the executable, written from the program's own copy when missing.
void extraiLogos(const std::filesystem::path& pasta) {
    // Any file-system error is only logged, so a folder that cannot be written never stops the
    // login window from being created.
    try {
        const std::filesystem::path logos = pasta / "Logos";
        std::filesystem::create_directories(logos);
        for (const auto& [arquivo, conteudo] :
             {std::pair{"097.bmp", logoCredisis()}, std::pair{"001.bmp", logoBB()}}) {
            const std::filesystem::path destino = logos / arquivo;
            // An existing file is kept as it is and never overwritten, even when its contents
            // differ.
            if (std::filesystem::exists(destino))
                continue;
            // Whole or not at all: a half-written logo would never be written again.
            base::writeFileAtomically(destino, conteudo);
        }
    } catch (const std::exception& e) {
        logs::LogArquivo().Debug(Remetente,
                                 std::string("Erro ao extrair logos dos bancos. Motivo: ") + e.what());
    }
}

} // namespace

// True when any of the four MvGeral triggers is inactive, or when fewer than four of them exist.
// For example, three triggers present and all active give a first count of 0, then 3 < 4, so the
// result is true.
bool SenhaIni::FTrigger_MvGeral_Desativos() {
    db::Query inativos(ctx_.cnQuorvan);
    inativos.setSql(PMontaSqlTrigger_MvGeral_Desativos());
    inativos.open();
    if (inativos.field("QuantTrigDesat").asInt() > 0)
        return true;
    // The first query is closed before the second one is opened on the same connection.
    inativos.close();
    db::Query existentes(ctx_.cnQuorvan);
    existentes.setSql(
        "select count(T.RDB$TRIGGER_NAME) as QuantTrig from RDB$TRIGGERS T "
        "where T.RDB$TRIGGER_NAME IN ('MVGERAL_AD0','MVGERAL_AI0','MVGERAL_AU0','MVGERAL_BI0')");
    existentes.open();
    return existentes.field("QuantTrig").asInt() < 4;
}

// Counts those four named triggers whose inactive flag is 1; FTrigger_MvGeral_Desativos treats any
// count above zero as a failure.
std::string SenhaIni::PMontaSqlTrigger_MvGeral_Desativos() {
    return "select    count(T.RDB$TRIGGER_NAME) as QuantTrigDesat\r\n"
           "from      RDB$TRIGGERS T\r\n"
           "where     (T.RDB$TRIGGER_NAME IN ('MVGERAL_AD0','MVGERAL_AI0','MVGERAL_AU0','MVGERAL_BI0'))\r\n"
           "and       (T.RDB$TRIGGER_INACTIVE = 1)";
}

// ---- creation, show, layout, activation ----

void SenhaIni::FormCreate() {
    // The lock flag starts cleared, so FormActivate enables the fields and Timer1Timer shows the
    // branch controls.
    emBloqueio_ = false;
    {
        app::MemTable empresa = app::MemTable::select(ctx_.cnQuorvan, "Select * from Empresa");
        empresa.first();
        // The company name comes from the first row of Empresa; an empty table leaves the name and
        // its label empty.
        ctx_.login.EmpresaLogin = empresa.isEmpty() ? std::string() : empresa.field("Empresa").asString();
        campos_.LbEmpresa.texto = ctx_.login.EmpresaLogin;
    }
    tentativas_ = 0;
    loginsComSucesso_ = 0;
    {
        // The movement date starts as the server's date, not the local clock; with an empty
        // Empresa table no row comes back and the field keeps its text.
        app::MemTable horaServ =
            app::MemTable::select(ctx_.cnQuorvan, "SELECT CAST('TODAY' AS DATE )DATASERVIDOR FROM EMPRESA");
        horaServ.first();
        if (!horaServ.isEmpty())
            campos_.DataMov.texto = base::formataData(horaServ.field("DATASERVIDOR").asTimestamp().dia());
    }
    // filiais_ holds the codes that filialAtiva and AtualizaPeriodoCaixa use, while impl_->filiais
    // keeps the full rows for concluiLogin.
    filiais_ = impl_->abreFiliais(ctx_.cnQuorvan);
    impl_->acessos = AcessosSistema::carrega(ctx_.cnQuorvan, ctx_.sistema);
    // When the setting exists, "S" enables the branch list and any other value applies the local
    // branch; the unconditional call below then lets a configured local branch win even over an
    // enabled list.
    if (const auto abrir = paracad(ctx_.cnQuorvan, "AbrirComboFiliais")) {
        if (*abrir == "S")
            campos_.MostraEmpresa.habilitado = true;
        else
            AplicaFilialLocal();
    }
    AplicaFilialLocal();
    impl_->primeiroInicioLeitor = true;
    // The logos are written next to the executable folder taken from the context, which the
    // constructor fills in when it is empty.
    extraiLogos(ctx_.pastaExecutavel);
}

void SenhaIni::FormShow() {
    protegido([&] {
        // The caller is given the caption the window had before it is replaced by Caption.
        if (ctx_.janelaMostrada)
            ctx_.janelaMostrada(ctx_.tela.caption());
        ctx_.tela.setCaption(std::string(Caption));
        IniciaLeitor();
    });
}

// Re-reads the branches on every tick. With none active it hides the branch controls and forces
// "00"; otherwise, unless the idle lock is on, it shows them and sets FilialLogin to "00", which
// lets efetuaLogin's empty-branch check pass before the real code is copied from CodEmpresa.
void SenhaIni::Timer1Timer() {
    protegido([&] {
        filiais_ = impl_->abreFiliais(ctx_.cnQuorvan);
        if (filiais_.empty()) {
            for (Controle* controle : {&campos_.Label5, &campos_.CodEmpresa, &campos_.MostraEmpresa}) {
                controle->habilitado = false;
                controle->visivel = false;
            }
            campos_.CodEmpresa.texto = "00";
            campos_.MostraEmpresa.texto = "00";
            ctx_.login.FilialLogin = "00";
        } else if (!emBloqueio_) {
            for (Controle* controle : {&campos_.Label5, &campos_.CodEmpresa, &campos_.MostraEmpresa}) {
                controle->habilitado = true;
                controle->visivel = true;
            }
            ctx_.login.FilialLogin = "00";
        }
        // The main controls are made visible on every tick, whether or not there are branches.
        for (Controle* controle : {&campos_.LbEmpresa, &campos_.DataMov, &campos_.Usuario, &campos_.Senha,
                                   &campos_.BtOk, &campos_.BtCancelar})
            controle->visivel = true;
        AplicaFilialLocal();
        // Focus goes to the user field only when it is enabled, so during the idle lock it stays
        // on the password.
        if (campos_.Usuario.habilitado)
            campos_.foco = Campo::Usuario;
        ctx_.tela.processaMensagens();
    });
}

void SenhaIni::FormActivate() {
    protegido([&] {
        // Access table reloaded at each activation; when the triggers check fails, encerra throws,
        // so the fields are never enabled.
        impl_->acessos = AcessosSistema::carrega(ctx_.cnQuorvan, ctx_.sistema);
        if (FTrigger_MvGeral_Desativos()) {
            ctx_.prompts.message(
                app::Icon::Information, app::TituloInformacao,
                "Atenção!!! Os triggers da MvGeral estão desativados ou não foram criados.\r"
                "O sistema só poderá ser utilizado quando esses triggers estiverem criados e "
                "ativados. Chamar suporte!");
            encerra();
        }
        // During the idle lock the fields stay as TempoOcioso1Ocioso left them, because
        // HabilitaCampos would clear the user and password the lock relies on.
        if (!emBloqueio_)
            HabilitaCampos();
    });
}

void SenhaIni::FormClose() {
    if (leitor_)
        leitor_->para();
}

// ---- the fields ----

void SenhaIni::AplicaFilialLocal() {
    // Acts only when PARACAD has ACESSOFILIALLOCAL = 1 and a non-blank FILIALLOCAL. It then locks
    // both branch fields onto that code; in every other case the fields are left untouched. It is
    // called after most field changes so the lock comes back whenever other code re-enables them.
    if (!existeCampo(ctx_.cnQuorvan, "PARACAD", "ACESSOFILIALLOCAL"))
        return;
    db::Query consulta(ctx_.cnQuorvan);
    consulta.setSql("SELECT PARACAD.ACESSOFILIALLOCAL, PARACAD.FILIALLOCAL FROM PARACAD ");
    consulta.open();
    if (consulta.eof())
        return;
    const std::string filialLocal = base::apara(consulta.field("FILIALLOCAL").asString());
    if (consulta.field("ACESSOFILIALLOCAL").asInt() != 1 || filialLocal.empty())
        return;
    campos_.CodEmpresa.texto = filialLocal;
    campos_.MostraEmpresa.texto = filialLocal;
    campos_.CodEmpresa.habilitado = false;
    campos_.MostraEmpresa.habilitado = false;
}

// Turns off key preview and disables every input, including the reader button; the local-branch
// call keeps the branch fields on the local code.
void SenhaIni::DesabilitaCampos() {
    campos_.keyPreview = false;
    for (Controle* controle :
         {&campos_.Usuario, &campos_.Senha, &campos_.DataMov, &campos_.CodEmpresa, &campos_.MostraEmpresa,
          &campos_.BtOk, &campos_.BtCancelar, &campos_.BtReativarLeitor})
        controle->habilitado = false;
    AplicaFilialLocal();
}

// Enabling the fields also clears the user and password, so each activation starts with empty
// entries.
void SenhaIni::HabilitaCampos() {
    campos_.keyPreview = true;
    for (Controle* controle :
         {&campos_.Usuario, &campos_.Senha, &campos_.DataMov, &campos_.CodEmpresa, &campos_.MostraEmpresa,
          &campos_.BtOk, &campos_.BtCancelar, &campos_.BtReativarLeitor})
        controle->habilitado = true;
    campos_.Usuario.texto.clear();
    campos_.Senha.texto.clear();
    AplicaFilialLocal();
}

// Reads the typed user's row by exact name through a parameter. cadUsua is replaced on every call,
// even when no row matches, so callers detect an unknown user with isEmpty.
void SenhaIni::abreUsuario() {
    db::Query consulta(ctx_.cnQuorvan);
    consulta.addLine("Select * from CadUsua");
    consulta.addLine("Where Usuario = :PUsuario");
    consulta.param("PUsuario") = campos_.Usuario.texto;
    consulta.open();
    impl_->cadUsua = app::MemTable::read(consulta);
    impl_->cadUsua->first();
}

bool SenhaIni::UsuarioExit2() {
    // A disabled user field is accepted without re-reading the row, keeping whatever cadUsua was
    // read before.
    if (!campos_.Usuario.habilitado) {
        AplicaFilialLocal();
        return true;
    }
    if (base::apara(campos_.Usuario.texto).empty()) {
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "O usuário não pode ficar em branco!");
        campos_.foco = Campo::Usuario;
        return false;
    }
    abreUsuario();
    if (impl_->cadUsua->isEmpty()) {
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "Usuário inválido.");
        campos_.foco = Campo::Usuario;
        return false;
    }
    std::string permissao;
    // Only with the PodeMexerData column present: a user tied to a branch in CodEmpresa gets both
    // branch fields locked on it, and a user without one gets the code field enabled and the
    // AbrirComboFiliais setting applied again.
    if (existeCampo(ctx_.cnQuorvan, "CADUSUA", "PodeMexerData")) {
        permissao = primeiroCaractere(campoUsuario(impl_->cadUsua, "PodeMexerData"));
        const std::string filialUsuario = base::apara(campoUsuario(impl_->cadUsua, "CodEmpresa"));
        if (!filialUsuario.empty()) {
            campos_.CodEmpresa.texto = filialUsuario;
            campos_.MostraEmpresa.texto = filialUsuario;
            campos_.CodEmpresa.habilitado = false;
            campos_.MostraEmpresa.habilitado = false;
        } else {
            campos_.CodEmpresa.habilitado = true;
            if (const auto abrir = paracad(ctx_.cnQuorvan, "AbrirComboFiliais")) {
                if (*abrir == "S")
                    campos_.MostraEmpresa.habilitado = true;
                else
                    AplicaFilialLocal();
            }
        }
    }
    DefineDataMovimento();
    // For example, a user "ANA" whose PodeMexerData is "Sim" has first character "S", so the date
    // field becomes editable; a blank value leaves it disabled.
    campos_.DataMov.habilitado = usuarioMestre(campos_.Usuario.texto) || permissao == "S";
    AplicaFilialLocal();
    return true;
}

// Users who cannot edit the date get the server's current date over whatever was typed, while
// privileged users keep their own. Either way the field's text becomes DataMovLogin.
void SenhaIni::DefineDataMovimento() {
    const std::string permissao = existeCampo(ctx_.cnQuorvan, "CADUSUA", "PodeMexerData")
                                      ? campoUsuario(impl_->cadUsua, "PodeMexerData")
                                      : std::string();
    if (!usuarioMestre(campos_.Usuario.texto) && primeiroCaractere(permissao) != "S") {
        // Read afresh every time: after an idle lock the date is that of the moment of the login.
        app::MemTable horaServ =
            app::MemTable::select(ctx_.cnQuorvan, "SELECT CAST('TODAY' AS DATE )DATASERVIDOR FROM EMPRESA");
        horaServ.first();
        if (!horaServ.isEmpty())
            campos_.DataMov.texto = base::formataData(horaServ.field("DATASERVIDOR").asTimestamp().dia());
    }
    // Stored as text; preencheSessao and AtualizaPeriodoCaixa parse it later and fall back to
    // today when it does not parse.
    ctx_.login.DataMovLogin = campos_.DataMov.texto;
}

bool SenhaIni::DataMovExit2() {
    // A disabled date is accepted as it stands, since DefineDataMovimento has already set it to
    // the server's date.
    if (!campos_.DataMov.habilitado)
        return true;
    // CompletaData fills in the parts of the typed date that are missing, using today's date from
    // the context's clock.
    campos_.DataMov.texto = app::CompletaData(campos_.DataMov.texto, base::hoje(ctx_.relogio), ctx_.prompts);
    const std::optional<base::Data> data = base::converteData(campos_.DataMov.texto);
    if (data) {
        campos_.DataMov.texto = base::formataData(*data);
        // With BLOQLOGINDATASUPSERV = "S" a date after the server's date is refused and replaced
        // by it. For example, a typed 10/05 against a server date of 09/05 gives a warning, the
        // field reads 09/05 and the result is false; a failure to read the server date also
        // refuses the login.
        const auto bloqueio = paracad(ctx_.cnQuorvan, "BLOQLOGINDATASUPSERV");
        if (bloqueio && *bloqueio == "S") {
            base::Data servidor;
            try {
                db::Query consulta(ctx_.cnQuorvan);
                consulta.setSql("SELECT CAST('NOW' AS DATE) DATASERVIDOR FROM RDB$DATABASE");
                consulta.open();
                servidor = consulta.field("DATASERVIDOR").asTimestamp().dia();
            } catch (const std::exception& e) {
                ctx_.prompts.message(app::Icon::Error, app::TituloErro,
                                     std::string("Não foi possível buscar a data do servidor de Dados.") +
                                         "\r" + e.what() + "\r" + tipoErro(e));
                return false;
            }
            if (*data > servidor) {
                ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta,
                                     "Data de movimento não pode ser maior que a data do servidor.");
                campos_.DataMov.texto = base::formataData(servidor);
                if (campos_.DataMov.habilitado && campos_.DataMov.visivel)
                    campos_.foco = Campo::DataMov;
                return false;
            }
        }
        return true;
    }
    // Text that is not blank but does not parse is reported as invalid and reset to the mask; a
    // blank date gets its own message and its text is kept.
    if (!dataEmBranco(campos_.DataMov.texto)) {
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "Data de movimento inválida!");
        campos_.DataMov.texto = DataVazia;
    } else {
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta,
                             "Data de movimento não pode ficar em branco!");
    }
    campos_.foco = Campo::DataMov;
    return false;
}

// Exact match against the codes from the last abreFiliais, so "1" never matches "01"; this is why
// CodEmpresaExit2 pads the code first.
bool SenhaIni::filialAtiva(const std::string& codigo) const {
    for (const FilialAtiva& filial : filiais_)
        if (filial.CodEmpresa == codigo)
            return true;
    return false;
}

bool SenhaIni::CodEmpresaExit2() {
    // A branch field that is disabled, as when it is locked on the local branch, or hidden is
    // accepted without checks.
    if (!campos_.CodEmpresa.habilitado || !campos_.CodEmpresa.visivel)
        return true;
    std::string codigo = base::apara(campos_.CodEmpresa.texto);
    if (!codigo.empty()) {
        // Short codes are padded to two digits: "5" becomes "05", while longer codes are kept as
        // typed.
        if (codigo.size() < 2)
            codigo.insert(0, 2 - codigo.size(), '0');
        campos_.CodEmpresa.texto = codigo;
        campos_.MostraEmpresa.texto = codigo;
        if (!filialAtiva(codigo)) {
            ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "Código de filial inválido.");
            campos_.foco = Campo::CodEmpresa;
            campos_.CodEmpresa.texto.clear();
            campos_.MostraEmpresa.texto.clear();
            return false;
        }
        return true;
    }
    // An empty code is refused only when there are active branches and ctx_.tela.listaTemFoco()
    // reports false; with no active branches an empty code passes.
    if (!filiais_.empty() && !ctx_.tela.listaTemFoco()) {
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "Filial não pode ficar em branco.");
        campos_.CodEmpresa.texto.clear();
        campos_.foco = Campo::CodEmpresa;
        return false;
    }
    return true;
}

// ---- the login ----

void SenhaIni::EncerraSistema() {
    // Public entry point: protegido catches the Encerrado that encerra always throws.
    protegido([&] { encerra(); });
}

// encerraSistema is called only once, but Encerrado is thrown on every call so the current step
// always stops; the flag also makes protegido skip every later step.
void SenhaIni::encerra() {
    if (!encerrado_) {
        encerrado_ = true;
        if (ctx_.encerraSistema)
            ctx_.encerraSistema();
    }
    throw Encerrado{};
}

// Text of the server engine version, which BtOkClick trims and compares with the local version.
std::string SenhaIni::SqlVersaoServidor() {
    return "select rdb$get_context('SYSTEM', 'ENGINE_VERSION') as VERSION from rdb$database";
}

// On-disk structure version of the database, as major.minor, also checked in BtOkClick.
std::string SenhaIni::SqlVersaoOds() {
    return "SELECT (MON$ODS_MAJOR ||\".\"|| MON$ODS_MINOR) AS VERSAO\r\n"
           "  FROM MON$DATABASE    ";
}

// The version warnings come first, and any warning marked to end the program stops here. Ok is
// then disabled during the login. It is re-enabled after success or any ordinary error, but stays
// disabled after Encerrado; the log size check runs in both of the first two cases.
void SenhaIni::BtOkClick() {
    protegido([&] {
        const std::string servidor = base::apara(db::asString(ctx_.cnQuorvan.scalar(SqlVersaoServidor())));
        const std::string ods = base::apara(db::asString(ctx_.cnQuorvan.scalar(SqlVersaoOds())));
        for (const AvisoVersao& aviso : VerificaVersoesFirebird(servidor, ods, ctx_.versaoFirebirdLocal())) {
            ctx_.prompts.message(aviso.icone,
                                 aviso.icone == app::Icon::Error ? app::TituloErro : app::TituloAlerta,
                                 aviso.texto);
            if (aviso.encerra)
                encerra();
        }
        campos_.BtOk.habilitado = false;
        try {
            efetuaLogin();
        } catch (const Encerrado&) {
            throw;
        } catch (...) {
            campos_.BtOk.habilitado = true;
            ctx_.validaTamanhoLogs();
            throw;
        }
        campos_.BtOk.habilitado = true;
        AplicaFilialLocal();
        ctx_.validaTamanhoLogs();
    });
}

void SenhaIni::EfetuaLogin() {
    protegido([&] { efetuaLogin(); });
}

void SenhaIni::efetuaLogin() {
    // Each exit check moves the focus and returns false on bad input, so the login stops at the
    // first field that needs fixing.
    if (!UsuarioExit2() || !DataMovExit2() || !CodEmpresaExit2())
        return;
    // Access table emptied before checking, so a refused login never leaves an earlier user's
    // entries behind.
    ctx_.tabelaAcessos.clear();

    // Also catches a user field that UsuarioExit2 accepted while it was disabled, when no row was
    // ever loaded.
    if (!impl_->cadUsua || impl_->cadUsua->isEmpty()) {
        registraFalha();
        ctx_.tela.beep();
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "Usuário inválido!");
        campos_.Usuario.texto.clear();
        campos_.Senha.texto.clear();
        campos_.foco = Campo::Usuario;
        return;
    }

    // Compared after trimming the typed text; a stored password in the wrong form throws Erro out
    // of efetuaLogin rather than counting as a failure.
    if (!senhaConfere(base::apara(campos_.Senha.texto))) {
        registraFalha();
        ctx_.tela.beep();
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "Senha inválida!");
        campos_.Senha.texto.clear();
        campos_.foco = Campo::Senha;
        return;
    }

    // A schema without the Ativo column lets every user in and only shows a notice asking for the
    // database update.
    if (existeCampo(ctx_.cnQuorvan, "CADUSUA", "Ativo")) {
        if (campoUsuario(impl_->cadUsua, "Ativo") == "N") {
            registraFalha();
            ctx_.tela.beep();
            ctx_.prompts.message(app::Icon::Information, TituloInformacaoExclamacao, "Usuário desativado!");
            campos_.Usuario.texto.clear();
            campos_.Senha.texto.clear();
            campos_.foco = Campo::Usuario;
            return;
        }
    } else {
        ctx_.prompts.message(
            app::Icon::Information, TituloInformacaoExclamacao,
            "Atualize a base de dados!\rO campo ativo do cadastro de usuários não foi criado!");
    }

    campos_.Usuario.texto = base::apara(campos_.Usuario.texto);
    ctx_.login.UsuarioLogin = campos_.Usuario.texto;

    // Checked before being replaced by the code field; Timer1Timer sets it to "00" so this
    // normally passes.
    if (ctx_.login.FilialLogin.empty()) {
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "Filial não pode ficar em branco.");
        campos_.foco = Campo::CodEmpresa;
        return;
    }
    ctx_.login.FilialLogin = campos_.CodEmpresa.texto;
    // Checked again because CodEmpresaExit2 accepts a disabled field, such as one locked onto the
    // local branch.
    if (!filialAtiva(ctx_.login.FilialLogin)) {
        ctx_.prompts.message(app::Icon::Information, app::TituloInformacao, "Código de filial inválido.");
        campos_.CodEmpresa.texto.clear();
        campos_.MostraEmpresa.texto.clear();
        campos_.foco = Campo::CodEmpresa;
        return;
    }

    {
        TParaDivDao paraDiv(conexao::TConexao::Instancia().GetConexao());
        // The flag lives on the business layer's connection. Every user except TUTOR is told which
        // machine is updating and the system ends; TUTOR's login clears the flag to 0 and goes on.
        if (paraDiv.inteiro("ATUALIZANDO_BD") == 1) {
            if (ctx_.login.UsuarioLogin != "TUTOR") {
                ctx_.prompts.message(
                    app::Icon::Information, app::TituloInformacao,
                    "Existe um processo de atualização de base de dados em andamento sendo realizado pela "
                    "máquina \"" +
                        paraDiv.texto("MAQUINA_ATLZ_BD") + "\".\r" +
                        "Por segurança, o acesso ao sistema não é permitido durante o processo.\r" +
                        "Aguarde um momento e tente novamente.");
                encerra();
            }
            paraDiv.gravaInteiro("ATUALIZANDO_BD", 0);
        }
    }

    // Derived again after the checks, so a user who cannot edit the date gets the server's date at
    // this moment.
    DefineDataMovimento();

    // What the window offered before: a login that stops half way gives it back, so that the
    // user is not left before disabled fields with no way out.
    const Campos antes = campos_;
    const std::string captionAntes = ctx_.tela.caption();
    try {
        // Any std::exception from these steps becomes one warning, and the code goes on to the
        // logado_ test below; Encerrado passes through untouched.
        concluiLogin();
        preencheSessao();
        ctx_.periferia->VerificaAlertaFiscal(base::apara(ctx_.login.FilialLogin));
        {
            TParaDivDao paraDiv(conexao::TConexao::Instancia().GetConexao());
            // URL and token are kept in members and handed to the analytics service hook on every
            // successful pass.
            urlAnalytics_ = paraDiv.texto("ZUNHUBAPIDATAANALYTICS_URL");
            tokenAnalytics_ = paraDiv.texto("ZUNHUBAPIDATAANALYTICS_TOKEN");
        }
        ctx_.servicoAnalytics(urlAnalytics_, tokenAnalytics_);
        if (ctx_.ativaMenuPrin)
            ctx_.ativaMenuPrin();
    } catch (const Encerrado&) {
        throw;
    } catch (const std::exception& e) {
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta,
                             std::string("Foram identificados problemas ao iniciar o sistema.") + "\r" +
                                 "Problema: " + e.what() + "\r" +
                                 "Atualizar a base de dados pode solucionar o problema.");
    }

    AplicaFilialLocal();
    // A login that did not get as far as accepting the user (its access levels could not be
    // read, or a later step of it failed) is no login: the post-login steps would run for nobody,
    // and the window goes back to what it offered.
    if (!logado_) {
        // Only the enabled flags, key preview and caption are put back; the texts the user typed
        // stay as they are.
        for (auto [controle, anterior] : {std::pair{&campos_.Usuario, &antes.Usuario},
                                          {&campos_.Senha, &antes.Senha},
                                          {&campos_.DataMov, &antes.DataMov},
                                          {&campos_.CodEmpresa, &antes.CodEmpresa},
                                          {&campos_.MostraEmpresa, &antes.MostraEmpresa},
                                          {&campos_.BtOk, &antes.BtOk},
                                          {&campos_.BtCancelar, &antes.BtCancelar},
                                          {&campos_.BtReativarLeitor, &antes.BtReativarLeitor}})
            controle->habilitado = anterior->habilitado;
        campos_.keyPreview = antes.keyPreview;
        ctx_.tela.setCaption(captionAntes);
        return;
    }
    // Runs only after concluiLogin reached logado_; the success count grows once per completed
    // login.
    OrdenaMenu();
    ++loginsComSucesso_;

    AlteraContexto();
    ctx_.periferia->AtualizaSchemasFiscais(ctx_.login.FilialLogin);
    AvisoCodigoBeneficio();
}

namespace {

// The password a user's stored form holds; a stored form that is not one says whose it is.
std::string senhaGravada(const std::string& armazenada, const std::string& usuario) {
    try {
        return decodificaSenha(armazenada);
    } catch (const std::exception& e) {
        // The decoding error is kept nested inside an Erro that names the user, so both messages
        // reach whoever catches it.
        std::throw_with_nested(Erro("A senha gravada do usuário \"" + base::apara(usuario) +
                                    "\" não está no formato esperado (24 dígitos). Redefina a senha no ERP." +
                                    std::string(QuebraLinha) + e.what()));
    }
}

} // namespace

bool SenhaIni::senhaConfere(const std::string& digitada) {
    // The stored form is decoded and compared exactly, character for character, with the typed
    // password.
    return senhaGravada(campoUsuario(impl_->cadUsua, "Senha"), campoUsuario(impl_->cadUsua, "Usuario")) ==
           digitada;
}

void SenhaIni::preencheSessao() {
    TSessao& sessao = ctx_.sessao;
    sessao.setFilialLogada(ctx_.login.FilialLogin);
    sessao.carregaFiliais();
    sessao.setEmpresa(ctx_.login.EmpresaLogin);
    const std::optional<base::Data> data = base::converteData(ctx_.login.DataMovLogin);
    // An unparseable movement date falls back to today's date from the context's clock instead of
    // failing.
    sessao.setDataMovimento(data ? db::Timestamp::date(*data) : db::Timestamp::date(base::hoje(ctx_.relogio)));
    sessao.setUsuarioLogado(ctx_.login.UsuarioLogin);
    sessao.setSistema(ctx_.sistema);
    sessao.setVersao(std::string(base::Versao));
}

void SenhaIni::RegistraFalha() {
    protegido([&] { registraFalha(); });
}

// The count is never reset by a success, only by FormCreate, so failures add up. For example,
// after four failures the fifth makes tentativas_ 5, shows the message and ends the system.
void SenhaIni::registraFalha() {
    ++tentativas_;
    if (tentativas_ >= 5) {
        ctx_.tela.beep();
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta,
                             "Você não tem permissão para usar o sistema!");
        encerra();
    }
    AplicaFilialLocal();
}

void SenhaIni::ConcluiLogin() {
    protegido([&] { concluiLogin(); });
}

void SenhaIni::concluiLogin() {
    const std::string usuario = campos_.Usuario.texto;
    TelaNiveis tela(ctx_.tela, *this);
    // The user's Alfa column goes to NiveisAcesso along with the name; when PCarregaOpcoes fails
    // the system ends.
    NiveisAcesso niveis(ctx_.cnQuorvan, ctx_.sistema, {usuario, campoUsuario(impl_->cadUsua, "Alfa")},
                        impl_->acessos, ctx_.tabelaAcessos, ctx_.sessao, tela, ctx_.prompts);
    if (!niveis.PCarregaOpcoes(!niveis.acessoTotal(), ctx_.menu))
        encerra();

    impl_->estadoFilial.clear();
    // If any of CGC, Endereco or CodCidade is blank, one notice is shown (break), and the branch's
    // state is read for the benefit-code warning.
    if (impl_->filiais.locate("CodEmpresa", ctx_.login.FilialLogin)) {
        for (const char* campo : {"CGC", "Endereco", "CodCidade"})
            if (base::apara(impl_->filiais.field(campo).asString()).empty()) {
                ctx_.prompts.message(app::Icon::Information, app::TituloInformacao,
                                     "Atualize o cadastro da filial.");
                break;
            }
        impl_->estadoFilial = base::apara(impl_->filiais.field("Estado").asString());
    }

    AtualizaPeriodoCaixa();

    ctx_.tela.desativaTempoOcioso();
    // The user row is read again so the idle time is the current stored value.
    abreUsuario();
    if (existeCampo(ctx_.cnQuorvan, "CADUSUA", "TempoOcioso") && !impl_->cadUsua->isEmpty()) {
        const std::int64_t minutos = impl_->cadUsua->field("TempoOcioso").asInt();
        // Beyond what the timer can count the user is never locked, as with no idle time.
        if (minutos > 0 && minutos <= std::numeric_limits<std::uint32_t>::max() / 60000)
            ctx_.tela.ativaTempoOcioso(static_cast<std::uint32_t>(minutos * 60000));
    }

    // The only place logado_ becomes true, so efetuaLogin's test passes only when every step above
    // completed.
    logado_ = true;
    emBloqueio_ = false;

    if (schema::ExisteTabela(&ctx_.cnQuorvan, "MeuMenu"))
        MontaMeuMenu();
    // The window hides after a complete login; the idle lock later brings it back.
    ctx_.tela.esconde();
}

// ---- the idle lock ----

bool SenhaIni::TempoOcioso1Ocioso(bool janelaVisivel) {
    // Nothing happens while the window is visible or after the login was ended. Otherwise the lock
    // re-enables the password and buttons, clears the password and logado_ so the next login runs
    // the post-login steps again, and stops the idle timer until concluiLogin restarts it.
    if (janelaVisivel || encerrado_)
        return false;
    for (Controle* controle : {&campos_.Senha, &campos_.BtOk, &campos_.BtReativarLeitor, &campos_.BtCancelar})
        controle->habilitado = true;
    campos_.Senha.texto.clear();
    campos_.keyPreview = true;
    campos_.foco = Campo::Senha;
    emBloqueio_ = true;
    logado_ = false;
    ctx_.tela.desativaTempoOcioso();
    return true;
}

// ---- post-login steps ----

void SenhaIni::AtualizaPeriodoCaixa() {
    PeriodoCaixa::Dados dados;
    dados.filialLogin = ctx_.login.FilialLogin;
    // The date falls back to today when the stored text does not parse; branch codes keep the code
    // order of abreFiliais.
    dados.dataMovimento = base::converteData(ctx_.login.DataMovLogin).value_or(base::hoje(ctx_.relogio));
    for (const FilialAtiva& filial : filiais_)
        dados.filiaisAtivas.push_back(filial.CodEmpresa);
    // This is whether PARACAD has the TipoDoctosF column, not the column's value.
    dados.tipoDoctosF = existeCampo(ctx_.cnQuorvan, "PARACAD", "TipoDoctosF");
    PeriodoCaixa(ctx_.cnQuorvan, conexao::TConexao::Instancia().GetConexao(), ctx_.prompts)
        .AtualizaPeriodoCaixa(dados);
}

void SenhaIni::OrdenaMenu() {
    // Registered only once, before any sort, so the order it keeps is the menu's first one.
    if (!impl_->ordenacao.registrado())
        impl_->ordenacao.registra(ctx_.menu);
    if (!existeCampo(ctx_.cnQuorvan, "CADUSUA", "ORDENAMENU"))
        return;
    // "S" sorts by caption; any other value restores the registered order; without the column the
    // menu is left as it is.
    if (campoUsuario(impl_->cadUsua, "ORDENAMENU") == "S")
        OrdenacaoMenu::ordenaPorCaption(ctx_.menu);
    else
        impl_->ordenacao.restaura(ctx_.menu);
}

void SenhaIni::MontaMeuMenu() {
    ItemMenu& menu = ctx_.menu;
    // A menu with no items gets no personal menu.
    if (menu.quantidadeFilhos() == 0)
        return;
    // An existing personal menu at position 0 is removed first, so repeated logins do not stack
    // copies of it.
    if (menu.filho(0).caption() == "M&eu Menu")
        menu.removeFilho(0);
    // Items without a name: the access levels know them by their hint alone.
    ItemMenu& meuMenu = menu.insereFilho(0, "", "M&eu Menu", "MeuMeu", {});
    meuMenu.insereFilho(0, "", "Configuração", "Configuracao", [this] { ConfiguraMeuMenu(); });
    ctx_.periferia->PreencheMeuMenu(ctx_.cnQuorvan, ctx_.login.UsuarioLogin, menu, ctx_.sistema);
}

void SenhaIni::ConfiguraMeuMenu() {
    ctx_.prompts.message(app::Icon::Information, app::TituloInformacao, MensagemEditorMeuMenu);
}

std::string SenhaIni::SqlExisteAlteraContexto() {
    // Counts procedures whose upper-cased name equals PALTERA_CONTEXTO; AlteraContexto does
    // nothing when the count is zero.
    return "select count(*) as existe\r\n  from rdb$procedures\r\n where upper(rdb$procedure_name) = " +
           db::quote(base::maiusculas("paltera_contexto"));
}

void SenhaIni::AlteraContexto() {
    db::Query existe(ctx_.cnQuorvan);
    existe.setSql(SqlExisteAlteraContexto());
    existe.open();
    if (existe.field("existe").asInt() <= 0)
        return;
    existe.close();
    const std::string caption = ctx_.captionMenuPrin ? base::apara(ctx_.captionMenuPrin()) : std::string();
    // Opens the Quorvan database only when it is not connected. A failure is wrapped in Erro with
    // the database path when there is one and the translated driver message, keeping the original
    // nested.
    if (!ctx_.dbQuorvan.connected()) {
        try {
            ctx_.dbQuorvan.open();
        } catch (const std::exception& e) {
            const auto& local = ctx_.dbQuorvan.connection().params().database;
            std::throw_with_nested(Erro("Não foi possível abrir o banco de dados do alias Quorvan" +
                                        (local.empty() ? std::string() : " (" + local + ")") + "." +
                                        std::string(QuebraLinha) + conexao::TraduzErroBanco(e.what())));
        }
        // When the alias is missing, the main database is used, and the log says where the alias
        // was looked for.
        if (ctx_.dbQuorvan.openedMainDatabase())
            logs::LogArquivo().Debug(Remetente, "Alias Quorvan ausente em " + db::BdeDatabase::aliasFile().string() +
                                                    ": o contexto é alterado no banco da conexão principal.");
    }
    db::Query executa(ctx_.dbQuorvan.connection());
    // Parameter checking is off because the values are written into the SQL as quoted literals,
    // not bound as parameters.
    executa.setParamCheck(false);
    executa.setSql(" execute procedure PALTERA_CONTEXTO(" + db::quote(ctx_.login.UsuarioLogin) + "," +
                   db::quote(ctx_.login.FilialLogin) + "," + db::quote(caption) + ")");
    executa.execute();
}

void SenhaIni::AvisoCodigoBeneficio() {
    if (impl_->estadoFilial.empty())
        return;
    TParaDivDao paraDiv(conexao::TConexao::Instancia().GetConexao());
    // A substring test: with UF_OBRIGA_CBENEF = "SP,RJ", a branch in RJ triggers the warning.
    if (paraDiv.texto("UF_OBRIGA_CBENEF").find(impl_->estadoFilial) != std::string::npos)
        ctx_.periferia->AvisoCodigoBeneficio(impl_->estadoFilial);
}

// ---- password change and fingerprint ----

std::string SenhaIni::usuario() const {
    return campos_.Usuario.texto;
}

// True only when the user passes UsuarioExit2, is not TUTOR and the untrimmed typed password
// matches.
bool SenhaIni::Image1Click() {
    bool abre = false;
    protegido([&] {
        if (!UsuarioExit2())
            return;
        if (campos_.Usuario.texto == "TUTOR") {
            campos_.foco = Campo::Usuario;
            return;
        }
        if (!senhaConfere(campos_.Senha.texto)) {
            ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "Senha inválida!");
            campos_.foco = Campo::Senha;
            return;
        }
        abre = true;
    });
    return abre;
}

void SenhaIni::SenhaAlterada(const std::string& novaSenha) {
    // The new password is placed in the field, so the next Ok logs in with it.
    campos_.Senha.texto = novaSenha;
    campos_.foco = Campo::Usuario;
}

void SenhaIni::carregaUsuariosDigitais() {
    // The fingerprint users are read only once for this object and then served from the cache.
    if (impl_->usuariosDigitais)
        return;
    db::Query consulta(ctx_.cnQuorvan);
    consulta.setSql(SqlUsuariosDigitais());
    std::vector<UsuarioDigital> usuarios;
    for (consulta.open(); !consulta.eof(); consulta.next())
        usuarios.push_back({base::apara(consulta.field("Usuario").asString()),
                            consulta.field("Senha").asString(), consulta.field("Digital1").asString(),
                            consulta.field("Digital2").asString(), consulta.field("Digital3").asString()});
    impl_->usuariosDigitais = std::move(usuarios);
}

std::string SenhaIni::SqlUsuariosDigitais() {
    // Selects the users whose three fingerprint columns are all filled, ordered by user name.
    return " Select Usuario, Senha,                     Digital1, Digital2,Digital3   From CadUsua           "
           "      "
           "      Where Digital1 <> \"\"                  And Digital2 <> \"\"                  And Digital3 "
           "<> "
           "\"\"                Order By Usuario                   ";
}

void SenhaIni::iniciaLeitor() {
    carregaUsuariosDigitais();
    // Needs leitor_ set; each reading comes back through DigitalLida with the recognised user, or
    // an empty value.
    leitor_->inicia(*impl_->usuariosDigitais,
                    [this](const std::optional<std::string>& usuario) { DigitalLida(usuario); });
}

void SenhaIni::IniciaLeitor() {
    // The reactivation button shows only while a working reader exists.
    campos_.BtReativarLeitor.visivel = false;
    if (leitor_) {
        // A reader started at an earlier show keeps its button (the idle lock offers it).
        campos_.BtReativarLeitor.visivel = true;
        return;
    }
    const std::string modelo = base::apara(paracad(ctx_.cnQuorvan, "ModeloLeitorDigital").value_or(""));
    // Only model "0" or "1" creates a reader; a missing column, an empty value or any other model
    // leaves the window without one.
    if (modelo != "0" && modelo != "1")
        return;
    try {
        // Creation errors are only logged, while an error starting the reader drops it and warns
        // the user.
        leitor_ = ctx_.fabricaLeitor(modelo);
    } catch (const std::exception& e) {
        logs::LogArquivo().Debug(Remetente, std::string("Leitor biométrico não criado: ") + e.what());
        return;
    }
    if (!leitor_)
        return;
    try {
        iniciaLeitor();
        campos_.BtReativarLeitor.visivel = true;
    } catch (const std::exception& e) {
        leitor_.reset();
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta,
                             std::string("Problemas ao iniciar leitor biométrico.") + "\r" +
                                 "Motivo: " + e.what());
    }
    impl_->primeiroInicioLeitor = false;
}

void SenhaIni::BtReativarLeitorClick() {
    // The message loop runs so the waiting label appears before the restart blocks.
    campos_.LbAguardaLeitor.visivel = true;
    campos_.BtReativarLeitor.habilitado = false;
    ctx_.tela.processaMensagens();
    if (!leitor_) {
        ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta,
                             "Não foi encontrado leitor biométrico para ativar.\r"
                             "Verifique se o leitor está instalado corretamente e reinicie o sistema.");
    } else {
        bool reativado = false;
        try {
            // After a successful restart the reader gets the cached user list again; any error
            // only counts as a failed reactivation.
            reativado = leitor_->reinicia();
            if (reativado)
                iniciaLeitor();
        } catch (const std::exception& e) {
            logs::LogArquivo().Debug(Remetente, std::string("Reativação do leitor biométrico: ") + e.what());
            reativado = false;
        }
        ctx_.prompts.message(
            app::Icon::Information, app::TituloInformacao,
            reativado ? "Reativação feita com sucesso."
                      : "Reativação não realizada.\rVerifique se o leitor está instalado corretamente.");
    }
    campos_.LbAguardaLeitor.visivel = false;
    campos_.BtReativarLeitor.habilitado = true;
    campos_.foco = Campo::Usuario;
}

void SenhaIni::DigitalLida(const std::optional<std::string>& usuario) {
    protegido([&] {
        const UsuarioDigital* reconhecido = nullptr;
        // When several entries share a name, the last one matching wins.
        if (usuario && impl_->usuariosDigitais)
            for (const UsuarioDigital& candidato : *impl_->usuariosDigitais)
                if (candidato.Usuario == *usuario)
                    reconhecido = &candidato;
        // While locked only the user who was working may come back.
        if (reconhecido && emBloqueio_ && reconhecido->Usuario != base::apara(campos_.Usuario.texto))
            reconhecido = nullptr;
        if (!reconhecido) {
            ctx_.prompts.message(app::Icon::Warning, app::TituloAlerta, "Permissão não concedida.");
            return;
        }
        // The stored password is decoded into the field and the normal login runs, so every check
        // efetuaLogin makes still applies.
        campos_.Usuario.texto = reconhecido->Usuario;
        campos_.Senha.texto = senhaGravada(reconhecido->Senha, reconhecido->Usuario);
        efetuaLogin();
    });
}

std::string SenhaIni::EnderecoRequisitosTecnicos() {
    // Any error, or a blank configured address, falls back to EnderecoRequisitosPadrao.
    try {
        TParaDivDao paraDiv(conexao::TConexao::Instancia().GetConexao());
        const std::string endereco = base::apara(paraDiv.texto("LINKINFORMACOESQUORVAN"));
        if (!endereco.empty())
            return endereco;
    } catch (const std::exception&) {
    }
    return std::string(EnderecoRequisitosPadrao);
}

} // namespace login
