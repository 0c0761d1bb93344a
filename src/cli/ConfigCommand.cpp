/*
 * Drives the configuration window's logic without a screen for config show, config set and email
 * test, and sends the offline error report. JanelaSemTela builds the window over a PromptsTexto
 * that turns message boxes into text on out and err. It runs FormCreate on construction and
 * FormClose through fecha or the destructor. Each command checks the prompts for a failure right
 * after opening and ends through fecha. config set first validates every option in recusa, then
 * copies the options given into the window's fields through member-pointer tables, and saves.
 */
#include "cli/ConfigCommand.h"

#include "app/ContextoJanela.h"
#include "app/LoginValues.h"
#include "cli/PromptsTexto.h"
#include "config/ConfigServer.h"
#include "config/LimitesConfiguracao.h"
#include "config/ValidaEmail.h"
#include "notify/TEnvioEmailOffline.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace cli {
namespace {

const char* simNao(bool valor) {
    return valor ? "S" : "N";
}

using Campos = config::ConfigServer::Campos;

// An option of "config set" and the field of the window it stands for.
template <typename T> struct Opcao {
    // A pointer to the option's optional in ConfigSetOptions; an empty optional means the option
    // was not given.
    std::optional<T> ConfigSetOptions::*dado;
    T Campos::*campo;
};

// The numbers are copied as text into text fields; their range is checked in recusa. --porta is
// range-checked there as a number but copied here with the texts.
constexpr Opcao<std::string> numeros[] = {
    {&ConfigSetOptions::itens, &Campos::edtItens},
    {&ConfigSetOptions::fila, &Campos::edtQtdRegistrosFila},
};
constexpr Opcao<std::string> textos[] = {
    {&ConfigSetOptions::emailCliente, &Campos::edtDestinatario},
    {&ConfigSetOptions::remetente, &Campos::edtRemetente},
    {&ConfigSetOptions::smtp, &Campos::edtSMTP},
    {&ConfigSetOptions::porta, &Campos::edtPortaEmail},
    {&ConfigSetOptions::usuario, &Campos::edtUsuarioEmail},
    {&ConfigSetOptions::senha, &Campos::edtSenhaEmail},
    {&ConfigSetOptions::emailSuporte, &Campos::edtEmailSuporte},
};
constexpr Opcao<bool> marcas[] = {
    {&ConfigSetOptions::ssl, &Campos::chkCriptoSSL},
    {&ConfigSetOptions::suporte, &Campos::chkEnviarEmailSuporte},
    {&ConfigSetOptions::todasFiliais, &Campos::chkCadastrarTodasFiliaisCentralizador},
};

// Every option given replaces its field; the others keep what was loaded.
template <typename Tabela, typename Converte = std::identity>
void aplica(const Tabela& opcoes, const ConfigSetOptions& o, Campos& c, Converte converte = {}) {
    // For example, a given --smtp replaces edtSMTP, while a missing --remetente leaves
    // edtRemetente as loaded. No call here passes converte, so values are copied as they are.
    for (const auto& [dado, campo] : opcoes)
        if (const auto& valor = o.*dado)
            c.*campo = converte(*valor);
}

// The window's logic with nobody at the keyboard: boxes become lines of text.
struct JanelaSemTela {
    JanelaSemTela(db::Connection& connection, const conexao::OrigemCaminhoIni& origem, std::ostream& out,
                  std::ostream& err)
        : prompts(out, err), contexto{connection, prompts, login, base::systemClock(),
                                      [](const std::string&) {}, {}, origem},
          janela(contexto) {
        // Loads the stored configuration, the opening upgrade included, before any command reads
        // the fields.
        janela.FormCreate();
    }
    // Closes the window on every early return that skipped fecha; fechada keeps it from being
    // closed twice.
    ~JanelaSemTela() {
        if (!fechada)
            janela.FormClose();
    }

    // Closes as the console does (finishing the fill the opening left due), once the collection
    // the opening started has ended, as the process ends right after: false when that
    // work failed, so the command does not end as a success with an error on its screen.
    bool fecha() {
        // Failures are counted from this point, so only those raised while closing decide the
        // result.
        const int antes = prompts.falhas();
        fechada = true;
        // Waits for the collection the opening started before closing the window.
        janela.aguardaRecolha();
        janela.FormClose();
        return prompts.falhas() == antes;
    }

    // The declaration order matters: prompts and login are built before contexto, which refers to
    // them, and contexto is built before janela.
    PromptsTexto prompts;
    app::LoginValues login;
    app::ContextoJanela contexto;
    config::ConfigServer janela;
    bool fechada = false;
};

// Every option checked against what its field holds, before anything is opened or written:
// the first refusal, or nothing.
std::optional<std::string> recusa(const ConfigSetOptions& o, const conexao::OrigemCaminhoIni& origem) {
    struct Numero {
        const std::optional<std::string>& valor;
        const char* opcao;
        long minimo, maximo;
    };
    // --porta has a minimum of 1, while the counts accept 0.
    const Numero numeros[] = {
        {o.itens, "--itens", 0, config::MaximoContagem},
        {o.fila, "--fila", 0, config::MaximoContagem},
        {o.porta, "--porta", 1, config::PortaMaxima},
    };
    for (const auto& n : numeros)
        if (n.valor)
            if (auto motivo = config::numeroRecusado(n.opcao, *n.valor, n.minimo, n.maximo))
                return motivo;
    struct Texto {
        const std::optional<std::string>& valor;
        const char* opcao;
        std::size_t largura;
    };
    const Texto textos[] = {
        {o.emailCliente, "--email-cliente", 0},
        {o.remetente, "--remetente", config::LarguraTextoEmail},
        {o.smtp, "--smtp", config::LarguraTextoEmail},
        {o.usuario, "--usuario", config::LarguraTextoEmail},
        {o.senha, "--senha", config::LarguraSenhaEmail},
        {o.emailSuporte, "--email-suporte", config::LarguraTextoEmail},
    };
    // The fourth argument is false only for the --senha entry, found by comparing the reference's
    // address with o.senha.
    for (const auto& t : textos)
        if (t.valor)
            if (auto motivo = config::textoRecusado(t.opcao, *t.valor, t.largura, &t.valor != &o.senha))
                return motivo;
    if (o.logCompleto && !logCompleto(*o.logCompleto))
        return fmt::format("Valor inválido para --log-completo: \"{}\". Informe S ou N.", *o.logCompleto);
    std::error_code ec;
    // The value is written into caminho.ini, so the file must already exist. The error_code keeps
    // exists from throwing, and an error counts as a missing file.
    if (o.logCompleto && !std::filesystem::exists(origem.caminho(), ec))
        return fmt::format("--log-completo é gravado no caminho.ini, e o arquivo {} não existe. Informe-o com --ini.",
                           origem.caminho().string());
    return std::nullopt;
}

} // namespace

// Accepts exactly one letter: "s" and "N" are taken, but "sim" gives nothing.
std::optional<bool> logCompleto(std::string_view valor) {
    if (valor == "S" || valor == "s")
        return true;
    if (valor == "N" || valor == "n")
        return false;
    return std::nullopt;
}

int runConfigShow(db::Connection& connection, std::ostream& out, std::ostream& err,
                  const conexao::OrigemCaminhoIni& origem) {
    JanelaSemTela j(connection, origem, out, err);
    // The opening already printed its failure; the command stops with exit 1 before printing
    // anything.
    if (j.prompts.houveFalha())
        return 1;
    const auto& c = j.janela.campos;
    out << "Itens sincronizados por vez: " << c.edtItens << '\n'
        << "Registros da fila por minuto: " << c.edtQtdRegistrosFila << '\n'
        << "Log com informações técnicas: " << simNao(c.LogCompl) << '\n'
        << "Cadastrar em todas filiais do centralizador: " << simNao(c.chkCadastrarTodasFiliaisCentralizador)
        << '\n'
        << "Email cliente: " << c.edtDestinatario << '\n'
        << "Email do remetente: " << c.edtRemetente << '\n'
        << "Servidor SMTP: " << c.edtSMTP << '\n'
        << "Porta: " << c.edtPortaEmail << '\n'
        << "Criptografia SSL: " << simNao(c.chkCriptoSSL) << '\n'
        << "Autenticado: " << simNao(c.chkAutenticado) << '\n'
        << "Usuário: " << c.edtUsuarioEmail << '\n'
        << "Senha: " << (c.edtSenhaEmail.empty() ? "não definida" : "definida") << '\n'
        << "Enviar email para o Suporte: " << simNao(c.chkEnviarEmailSuporte) << '\n'
        << "Email do Suporte: " << c.edtEmailSuporte << '\n';
    // Only the part of the alert from that phrase on is printed, and nothing when the phrase is
    // absent.
    const auto envio = j.janela.alertaEmail().find("O último e-mail foi enviado em: ");
    if (envio != std::string::npos)
        out << j.janela.alertaEmail().substr(envio) << '\n';
    out << "Funcionalidades:\n";
    // Every area is printed with its mark, but only the marked tables are.
    for (const auto& f : j.janela.funcionalidades())
        out << (f.marcado ? "  [x] " : "  [ ] ") << f.nome << '\n';
    out << "Tabelas com captura:\n";
    for (const auto& t : j.janela.tabelas())
        if (t.marcado)
            out << "  " << t.nome << '\n';
    return j.fecha() ? 0 : 1;
}

int runConfigSet(db::Connection& connection, const ConfigSetOptions& o, std::ostream& out, std::ostream& err,
                 const conexao::OrigemCaminhoIni& origem) {
    // The refusal comes before the window is built, so no upgrade runs and nothing is opened.
    if (const auto motivo = recusa(o, origem)) {
        err << *motivo << "\nNada foi gravado.\n";
        return 1;
    }
    JanelaSemTela j(connection, origem, out, err);
    if (j.prompts.houveFalha())
        return 1;
    auto& c = j.janela.campos;
    aplica(numeros, o, c);
    aplica(textos, o, c);
    aplica(marcas, o, c);
    if (o.logCompleto)
        c.LogCompl = *logCompleto(*o.logCompleto);
    // As the window has it after loading: authentication exactly when there is a user name.
    c.chkAutenticado = !c.edtUsuarioEmail.empty();
    // When the save fails, the command exits 1 without fecha; the destructor still closes the
    // window.
    if (!j.janela.GravaConfiguracao())
        return 1;
    out << "Configuração gravada.\n";
    return j.fecha() ? 0 : 1;
}

int runEmailTest(db::Connection& connection, std::ostream& out, std::ostream& err,
                 const conexao::OrigemCaminhoIni& origem) {
    JanelaSemTela j(connection, origem, out, err);
    if (j.prompts.houveFalha())
        return 1;
    j.janela.TestaEnvioEmail();
    // The test counts as sent only when the last box it showed was an information box.
    const bool enviado = j.prompts.ultimo() == app::Icon::Information;
    // fecha is the left operand, so it runs even when the test failed.
    return j.fecha() && enviado ? 0 : 1;
}

int runEmailReport(db::Connection& connection, const std::string& texto, std::ostream& out, std::ostream& err,
                   const conexao::OrigemCaminhoIni& origem) {
    try {
        // A false result means the 24-hour rule held the report back, giving exit 3; an exception
        // is printed and gives exit 1.
        if (!notify::TEnvioEmailOffline::EnviarEmailErro(connection, "ServidorOffLine", texto, "", false, false,
                                                         base::systemClock(), origem.caminho())) {
            out << "Relatório retido: o último foi enviado há menos de 24 horas.\n";
            return 3;
        }
        out << "Relatório enviado.\n";
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

} // namespace cli
