/*
 * Sends the integration's error report by e-mail, to the support mailbox from suporte.ini and to
 * the customer's own account set in PARAWEB. EnviarEmailErro reads PARAWEB's report settings and
 * picks the recipients. It builds one body with the company's data, sends it to support and then
 * to the customer, and for an automatic report stamps the send time. An automatic report is held
 * back within 24 hours of the last stamp. TestarEnvioEmail opens its own connection and drives the
 * same path with explicit addresses.
 */
#include "notify/TEnvioEmailOffline.h"

#include "base/CriptografiaUtil.h"
#include "base/Texto.h"
#include "conexao/AbreConexaoCaminhoIni.h"
#include "conexao/TransacaoVerificada.h"
#include "db/Query.h"
#include "log/TLogArquivo.h"
#include "notify/ContaSuporte.h"
#include "notify/EnvioSmtp.h"
#include "notify/ErroEmail.h"
#include "notify/MensagemMime.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>

namespace notify {
namespace {

// Used in this file only as the source name of the log entry.
constexpr std::string_view Remetente = "TEnvioEmailOffline";
constexpr std::string_view NomeRemetente = "Quorvan Off-Line";
constexpr std::string_view Assunto = "Comunicado de Erro do Quorvan Off-Line";
constexpr std::string_view DescricaoTeste = "Email de Teste. Não Responder.";
// The Brazilian domains of Microsoft's mail services.
constexpr std::string_view DominiosMicrosoft = "@hotmail.com.br @live.com.br @outlook.com.br";

// The report settings from PARAWEB. emailErro lists the support addresses and is used only when
// enviaSuporte is set; emailErroCliente lists the customer's addresses. ultimoEnvio is absent when
// the column is NULL or the table has no row.
struct ConfiguracaoRelatorio {
    std::optional<db::Timestamp> ultimoEnvio;
    std::string emailErro;
    bool enviaSuporte = false;
    std::string emailErroCliente;
};

struct Empresa {
    std::string razaoSocial, cidade, estado, telefone, email;
};

std::string maiusculas(std::string texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return texto;
}

// Process names that mark the caller as the server side. The company query and the database type
// in the body both depend on this.
bool processoServidor(std::string_view processo) {
    return processo == "ServidorOffLine" || processo == "ServicoOffLine";
}

// The server programs of the integration, known by the name of their executable.
bool executavelServidor() {
    std::error_code erro;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", erro);
    // If /proc/self/exe cannot be read, the program counts as not being a server.
    if (erro)
        return false;
    auto nome = maiusculas(exe.filename().string());
    // ".EXE" is stripped after uppercasing, so "ServicoOffLine.exe" compares as "SERVICOOFFLINE";
    // a name that is only ".EXE" is kept whole.
    if (nome.size() > 4 && nome.ends_with(".EXE"))
        nome.resize(nome.size() - 4);
    return nome == "SERVIDOROFFLINE" || nome == "SERVICOOFFLINE" || nome == "SERVICOOFFLINECGI" ||
           nome == "GESTORFILASERVIDOROFFLINE";
}

std::chrono::system_clock::time_point instante(const db::Timestamp& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // A value of -1 lets mktime decide on daylight saving, so the stored local time maps to the
    // right instant.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

ConfiguracaoRelatorio leConfiguracaoRelatorio(db::Connection& conexao) {
    try {
        db::Query q(conexao);
        q.setSql(
            "Select DataHoraEnvioEmailErro, EmailErro, EnviaEmailSuporte, EmailErroCliente From ParaWeb");
        q.open();
        ConfiguracaoRelatorio c;
        // With no PARAWEB row, every setting keeps its default: no addresses, no stamp and no copy
        // to support.
        if (!q.eof()) {
            if (!q.field("DATAHORAENVIOEMAILERRO").isNull())
                c.ultimoEnvio = q.field("DATAHORAENVIOEMAILERRO").asTimestamp();
            c.emailErro = q.field("EMAILERRO").asString();
            // NULL or zero turns off the copy to support; any positive value turns it on.
            c.enviaSuporte =
                !q.field("ENVIAEMAILSUPORTE").isNull() && q.field("ENVIAEMAILSUPORTE").asInt() > 0;
            c.emailErroCliente = q.field("EMAILERROCLIENTE").asString();
        }
        return c;
    } catch (const std::exception& e) {
        // The database error stays nested inside the ErroEmail, so a caller can unwrap it.
        std::throw_with_nested(
            ErroEmail(std::string("Ocorreu um erro ao tentar acessar as configurações de envio do "
                                  "e-mail para o suporte da ZUN na tabela PARAWEB: ") +
                      e.what() + "\rFavor atualizar a configuração do Quorvan Off-Line."));
    }
}

ParametrosContaCliente leContaCliente(db::Connection& conexao) {
    try {
        db::Query q(conexao);
        q.setSql("Select UsuarioEmail, SenhaEmail, HostEmail, Remetente, UsaSSL, PortaEmail From ParaWeb");
        q.open();
        ParametrosContaCliente p;
        if (!q.eof()) {
            p.usuario = q.field("USUARIOEMAIL").asString();
            const auto senha = q.field("SENHAEMAIL").asString();
            // An empty SENHAEMAIL stays empty instead of going through Decodifica.
            p.senha = senha.empty() ? std::string{} : base::Decodifica(senha);
            p.host = q.field("HOSTEMAIL").asString();
            p.remetente = q.field("REMETENTE").asString();
            p.usaSsl = static_cast<int>(q.field("USASSL").asInt());
            p.porta = static_cast<int>(q.field("PORTAEMAIL").asInt());
        }
        return p;
    } catch (const std::exception& e) {
        std::throw_with_nested(
            ErroEmail(std::string("Ocorreu um erro ao tentar acessar as configurações de envio do "
                                  "e-mail do cliente na tabela PARAWEB: ") +
                      e.what() + "\rFavor atualizar a configuração do Quorvan Off-Line."));
    }
}

// The company the report speaks for: on the server the lowest code, on a branch the local one.
Empresa leEmpresa(db::Connection& conexao, bool servidor) {
    try {
        db::Query q(conexao);
        // First 1 limits the server query to one row. The branch query can return several rows,
        // but only the first one is read.
        if (servidor) {
            q.addLine("Select First 1 CodEmpresa, RazaoSocial, Cidade, Estado, Telefone, Email");
            q.addLine("From Filiais");
            q.addLine("Order By CodEmpresa");
        } else {
            q.addLine("Select Filiais.CodEmpresa, Filiais.RazaoSocial, Filiais.Cidade, Filiais.Estado, "
                      "Filiais.Telefone, Filiais.Email");
            q.addLine("From Filiais");
            q.addLine("Inner Join ParaWeb On ParaWeb.codempresalocal = Filiais.codempresa");
            q.addLine("Order By Filiais.CodEmpresa");
        }
        q.open();
        Empresa empresa;
        // With no matching row, the company fields stay blank and the body still goes out.
        if (!q.eof()) {
            empresa.razaoSocial = base::apara(q.field("RAZAOSOCIAL").asString());
            empresa.cidade = base::apara(q.field("CIDADE").asString());
            empresa.estado = base::apara(q.field("ESTADO").asString());
            empresa.telefone = base::apara(q.field("TELEFONE").asString());
            empresa.email = base::apara(q.field("EMAIL").asString());
        }
        return empresa;
    } catch (const std::exception& e) {
        std::throw_with_nested(ErroEmail(
            std::string("Ocorreu um erro ao tentar ler os dados da empresa na tabela FILIAIS: ") + e.what()));
    }
}

std::vector<std::string> corpo(const Empresa& empresa, std::string_view descricao, std::string_view processo,
                               const std::tm& agora) {
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900. Every line is UTF-8 here
    // and is converted when the message is built.
    return {
        "*** COMUNICADO DE ERRO DURANTE INTEGRAÇÃO DO QUORVAN OFF-LINE ***",
        "",
        fmt::format("Data do Erro: {:02}/{:02}/{:04}", agora.tm_mday, agora.tm_mon + 1, agora.tm_year + 1900),
        fmt::format("Hora do Erro: {:02}:{:02}", agora.tm_hour, agora.tm_min),
        "Nome da Empresa: " + empresa.razaoSocial,
        "Cidade: " + empresa.cidade,
        "Estado: " + empresa.estado,
        "Telefone: " + empresa.telefone,
        "E-mail: " + empresa.email,
        "Descrição do Erro: " + std::string(descricao),
        "",
        std::string("Tipo do banco de dados de integração: ") +
            (processoServidor(processo) ? "SERVIDOR" : "CLIENTE"),
        "",
        "ESTE É UM E-MAIL AUTOMÁTICO, FAVOR NÃO RESPONDER",
    };
}

void envia(const ContaSmtp& conta, MensagemEmail mensagem, std::chrono::system_clock::time_point agora) {
    // The From address is always the sending account's. The message is taken by value, so the
    // caller's copy keeps an empty remetente for the next account.
    mensagem.remetente = conta.remetente;
    enviaSmtp(conta, mensagem.destinatarios, montaMensagemMime(mensagem, agora));
}

// The stamp of the last report, under the strict transaction routines: the report owns this
// transaction from start to end and must not join or leave open one of its caller's.
void carimbaEnvio(db::Connection& conexao, const std::tm& agora) {
    conexao::IniciaTransacaoVerificada(conexao);
    try {
        db::Query q(conexao);
        q.setSql("Update Paraweb set DataHoraEnvioEmailErro = :DataHora");
        // Written as text in the form dd.mm.yyyy hh:mm:ss, holding the local time of this send.
        q.param("DataHora") =
            fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", agora.tm_mday, agora.tm_mon + 1,
                        agora.tm_year + 1900, agora.tm_hour, agora.tm_min, agora.tm_sec);
        q.execute();
        conexao::ConfirmaTransacaoVerificada(conexao);
    } catch (const std::exception& e) {
        // Rollback is tried only while a transaction is still open.
        if (conexao.inTransaction()) {
            try {
                conexao::DesfazTransacaoVerificada(conexao);
            } catch (const std::exception&) {
                // the stamping error below is what the caller needs
            }
        }
        std::throw_with_nested(
            ErroEmail(std::string("Ocorreu um erro ao tentar atualizar a data e hora de envio do "
                                  "e-mail para o suporte da ZUN na tabela PARAWEB: ") +
                      e.what()));
    }
}

} // namespace

bool TEnvioEmailOffline::EnviarEmailErro(db::Connection& conexao, std::string_view processo,
                                         std::string_view descricao, std::string_view destinatarios,
                                         bool paraSuporte, bool retentado, const base::Clock& relogio,
                                         const std::filesystem::path& caminhoIni) {
    // No recipients means the automatic report, addressed from PARAWEB and subject to the 24-hour
    // hold.
    const bool relatorio = destinatarios.empty();
    const auto configuracao = leConfiguracaoRelatorio(conexao);
    const auto momento = relogio.now();

    std::vector<std::string> paraSuporteLista, paraCliente;
    if (!relatorio) {
        (paraSuporte ? paraSuporteLista : paraCliente) = separaEnderecos(destinatarios);
    } else {
        if (configuracao.enviaSuporte)
            paraSuporteLista = separaEnderecos(configuracao.emailErro);
        paraCliente = separaEnderecos(configuracao.emailErroCliente);
        if (configuracao.ultimoEnvio) {
            // abs also holds a report whose stamp lies in the future. For example, stamped at
            // 10:00 and now 09:30 the next day gives 23.5 hours, so the report is held and the
            // call returns false.
            const auto distancia = momento - instante(*configuracao.ultimoEnvio);
            if (std::chrono::abs(distancia) < std::chrono::hours(24))
                return false;
        }
    }

    // The caller is the server side if the process name says so or if the executable is one of the
    // server programs.
    const Empresa empresa = leEmpresa(conexao, processoServidor(processo) || executavelServidor());
    const std::tm agora = base::localTime(momento);
    MensagemEmail mensagem{std::string(NomeRemetente),
                           {},
                           paraSuporteLista,
                           std::string(Assunto),
                           corpo(empresa, descricao, processo, agora)};
    // Read before anything is sent. Without HOSTEMAIL it is nullopt, which fails the call only
    // when the customer has addresses.
    const auto contaCliente = ConfiguraContaCliente(leContaCliente(conexao), caminhoIni);

    // A missing support mailbox does not keep the customer's message from going.
    std::exception_ptr falhaSuporte;
    // Tells the retry which step failed: true while the support send runs, false once that step is
    // past.
    bool etapaSuporte = true;
    try {
        if (!paraSuporteLista.empty()) {
            try {
                envia(ConfiguraContaSuporte(caminhoIni), mensagem, momento);
            } catch (const ErroSmtp&) {
                throw;
            } catch (const ErroEmail&) {
                falhaSuporte = std::current_exception();
            }
        }
        etapaSuporte = false;
        if (!paraCliente.empty()) {
            if (!contaCliente)
                throw ErroEmail("Servidor SMTP não configurado para o envio de e-mail ao cliente.");
            // The same body and date go to the customer, now addressed to its own list and sent
            // from its own account.
            mensagem.destinatarios = paraCliente;
            envia(*contaCliente, mensagem, momento);
        }
    } catch (const ErroSmtp& e) {
        // Retries once, with retentado true, when this libcurl cannot do TLS. etapaSuporte becomes
        // paraSuporte, so explicit recipients are sent again to the side whose step failed. A
        // second failure of this kind, or any other failure, propagates.
        if (!retentado && e.tlsIndisponivel()) {
            // The repetition's outcome is the call's: a report it sent is no report held back.
            return EnviarEmailErro(conexao, processo, descricao, destinatarios, etapaSuporte, true, relogio,
                                   caminhoIni);
        }
        throw;
    }

    const bool clienteRecebeu = !paraCliente.empty();
    // Support failed and the customer had nothing to receive, so nothing went out: the error is
    // rethrown without a stamp.
    if (falhaSuporte && !clienteRecebeu)
        std::rethrow_exception(falhaSuporte);
    // The stamp is written before support's deferred error is raised, so a report the customer
    // received starts the 24-hour hold even when the support copy failed.
    if (relatorio)
        carimbaEnvio(conexao, agora);
    if (falhaSuporte)
        std::rethrow_exception(falhaSuporte);
    return true;
}

bool TEnvioEmailOffline::TestarEnvioEmail(std::string_view listaCliente, std::string_view emailSuporte,
                                          bool servidor, const base::Clock& relogio,
                                          const conexao::OrigemCaminhoIni& origem) {
    // With no address at all there is nothing to test: the call returns false without opening a
    // connection.
    if (listaCliente.empty() && emailSuporte.empty())
        return false;
    // "ServidorOffLine" is one of the server process names, so servidor selects the first company
    // and the SERVIDOR label in the body.
    const std::string processo = servidor ? "ServidorOffLine" : "";
    try {
        db::Connection conexao;
        conexao::AbreConexaoCaminhoIni(conexao, origem);
        // Customer and support are tested as separate sends with explicit recipients, so neither
        // is held by the 24-hour rule or stamps PARAWEB.
        if (!listaCliente.empty())
            EnviarEmailErro(conexao, processo, DescricaoTeste, listaCliente, false, false, relogio,
                            origem.caminho());
        if (!emailSuporte.empty())
            EnviarEmailErro(conexao, processo, DescricaoTeste, emailSuporte, true, false, relogio,
                            origem.caminho());
        return true;
    } catch (const std::exception& e) {
        std::throw_with_nested(
            ErroEmail(std::string("Não foi possível enviar o email de teste: ") + e.what()));
    }
}

ContaSmtp TEnvioEmailOffline::ConfiguraContaSuporte(const std::filesystem::path& caminhoIni) {
    auto conta = leContaSuporte();
    if (!conta)
        throw ErroEmail(fmt::format("A conta de e-mail do suporte não está configurada: o arquivo {} não foi "
                                    "encontrado ao lado do executável ({}).",
                                    NomeArquivoSuporte, arquivoContaSuporte().parent_path().string()));
    // The CA file comes from caminho.ini, not from suporte.ini.
    conta->arquivoCa = arquivoCaConfigurado(caminhoIni);
    return *conta;
}

std::optional<ContaSmtp> TEnvioEmailOffline::ConfiguraContaCliente(const ParametrosContaCliente& parametros,
                                                                   const std::filesystem::path& caminhoIni) {
    // No HOSTEMAIL means the customer has no account set up.
    if (parametros.host.empty())
        return std::nullopt;
    ContaSmtp conta;
    conta.usuario = parametros.usuario;
    conta.senha = parametros.senha;
    conta.porta = parametros.porta;
    conta.host = parametros.host;
    conta.remetente = parametros.remetente;
    // Any positive UsaSSL turns STARTTLS on; zero or a negative value leaves it off.
    conta.tls = parametros.usaSsl > 0;
    conta.arquivoCa = arquivoCaConfigurado(caminhoIni);
    // This only writes a log entry; the account is returned unchanged.
    if (conta.tls && (ContaMicrosoft(conta.usuario) || ServidorMicrosoft(conta.host)))
        logs::LogArquivo().Debug(Remetente,
                                 fmt::format("Conta ou servidor Microsoft ({} em {}): a saudação depois "
                                             "do STARTTLS é a do EHLO que o envio repete por si.",
                                             conta.usuario, conta.host));
    return conta;
}

bool TEnvioEmailOffline::ContaMicrosoft(std::string_view usuario) {
    const auto arroba = usuario.find('@');
    const auto dominio = arroba == std::string_view::npos ? usuario : usuario.substr(arroba);
    // An empty name names no domain (an empty text would be "found" anywhere).
    return !dominio.empty() && DominiosMicrosoft.find(dominio) != std::string_view::npos;
}

bool TEnvioEmailOffline::ServidorMicrosoft(std::string_view host) {
    // Matches a host that contains either word anywhere in its name.
    return host.find("hotmail") != std::string_view::npos || host.find("outlook") != std::string_view::npos;
}

} // namespace notify
