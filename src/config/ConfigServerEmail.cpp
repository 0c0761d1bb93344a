/*
 * Checks the fields of the e-mail tab and runs the send test. Each Valida method reports a failure
 * through aviso, which focuses the field and returns false, so the checks chain with && and stop
 * at the first failure. Sender, SMTP and port are required only when a client recipient is filled
 * in. User and password are required only while authentication is on, and the support address only
 * when its box is checked. TestaEnvioEmail saves the parameters in a committed transaction before
 * it sends.
 */
#include "config/ConfigServer.h"

#include "app/TMessageUtil.h"
#include "config/LimitesConfiguracao.h"
#include "config/ValidaEmail.h"
#include "db/TransactionScope.h"
#include "notify/TEnvioEmailOffline.h"

#include <fmt/format.h>

namespace config {

bool ConfigServer::aviso(std::string_view mensagem, Campo campo) {
    // The focus callback runs through Aviso; with no form binding, nothing is focused.
    app::TMessageUtil::Aviso(mensagem, [&] {
        if (ligacoes_.focaCampo)
            ligacoes_.focaCampo(campo);
    });
    return false;
}

bool ConfigServer::ValidaEmailsCliente() {
    // A blank recipient means no client e-mail, so there is nothing to check.
    if (Apara(campos.edtDestinatario).empty())
        return true;
    // Each address from SeparaEmailsCliente is checked, and the first invalid one is quoted in the
    // warning.
    for (const auto& item : SeparaEmailsCliente(campos.edtDestinatario))
        if (!ValidaEmail(item))
            return aviso("O email de cliente: \"" + item + "\" informado é inválido.", Campo::Destinatario);
    return true;
}

bool ConfigServer::ValidaRemetente() {
    if (Apara(campos.edtDestinatario).empty())
        return true;
    if (Apara(campos.edtRemetente).empty())
        return aviso("Email do remetente não informado.", Campo::Remetente);
    if (!ValidaEmail(campos.edtRemetente))
        return aviso("Email do remetente informado é inválido.", Campo::Remetente);
    return true;
}

bool ConfigServer::ValidaSMTP() {
    // This tests the raw text, not the Apara result: a recipient made only of spaces still demands
    // an SMTP host.
    if (!campos.edtDestinatario.empty() && campos.edtSMTP.empty())
        return aviso("Endereço do SMTP não pode ficar em branco.", Campo::Smtp);
    return true;
}

bool ConfigServer::ValidaUsuarioEmail() {
    if (campos.chkAutenticado && campos.edtUsuarioEmail.empty())
        return aviso("Usuário para envio de e-mail não pode ficar em branco.", Campo::UsuarioEmail);
    return true;
}

bool ConfigServer::ValidaSenhaEmail() {
    if (campos.chkAutenticado && campos.edtSenhaEmail.empty())
        return aviso("Senha para envio de e-mail não pode ficar em branco.", Campo::SenhaEmail);
    return true;
}

bool ConfigServer::ValidaPortaEmail() {
    if (campos.edtDestinatario.empty())
        return true;
    if (campos.edtPortaEmail.empty())
        return aviso("Porta para envio de e-mail não pode ficar em branco.", Campo::PortaEmail);
    // Digits only, and at most 9 of them, before the range check; "25a" fails here, while "0"
    // passes here and fails the range.
    if (ApenasDigitos(campos.edtPortaEmail) != campos.edtPortaEmail || campos.edtPortaEmail.size() > 9)
        return aviso("Porta para envio de e-mail é inválida. Informe apenas números.", Campo::PortaEmail);
    if (numeroRecusado("Porta", campos.edtPortaEmail, 1, PortaMaxima))
        return aviso(fmt::format("Porta para envio de e-mail é inválida. Informe um número de 1 a {}.",
                                 PortaMaxima),
                     Campo::PortaEmail);
    return true;
}

bool ConfigServer::ValidaLimites() {
    struct Texto {
        const std::string& valor;
        std::string_view rotulo;
        std::size_t largura;
        Campo campo;
    };
    // The first text that fails, in this order, gets the warning and the focus.
    const Texto textos[] = {
        {campos.edtDestinatario, "Email Cliente", 0, Campo::Destinatario},
        {campos.edtRemetente, "Email do remetente", LarguraTextoEmail, Campo::Remetente},
        {campos.edtSMTP, "Servidor SMTP", LarguraTextoEmail, Campo::Smtp},
        {campos.edtUsuarioEmail, "Usuário", LarguraTextoEmail, Campo::UsuarioEmail},
        {campos.edtSenhaEmail, "Senha", LarguraSenhaEmail, Campo::SenhaEmail},
        {campos.edtEmailSuporte, "Email do Suporte", LarguraTextoEmail, Campo::EmailSuporte},
    };
    for (const auto& t : textos)
        if (const auto motivo = textoRecusado(t.rotulo, t.valor, t.largura, t.campo != Campo::SenhaEmail))
            return aviso(*motivo, t.campo);
    return true;
}

bool ConfigServer::ValidaEmailSuporte() {
    if (!campos.chkEnviarEmailSuporte)
        return true;
    if (Apara(campos.edtEmailSuporte).empty())
        return aviso("Email do suporte não informado.", Campo::EmailSuporte);
    if (!ValidaEmail(campos.edtEmailSuporte))
        return aviso("Email do suporte informado é inválido.", Campo::EmailSuporte);
    return true;
}

bool ConfigServer::ValidaConfiguracaoEmail() {
    // The width limits come last, so a format warning is always shown before a length one.
    return ValidaEmailsCliente() && ValidaRemetente() && ValidaSMTP() && ValidaUsuarioEmail() &&
           ValidaSenhaEmail() && ValidaPortaEmail() && ValidaEmailSuporte() && ValidaLimites();
}

void ConfigServer::SaidaCampo(Campo campo, bool ultimaTeclaEnter) {
    // Leaving a field by mouse or Tab checks nothing; the full check happens on OK.
    if (!ultimaTeclaEnter)
        return;
    switch (campo) {
    case Campo::Destinatario:
        ValidaEmailsCliente();
        break;
    case Campo::Remetente:
        ValidaRemetente();
        break;
    case Campo::Smtp:
        ValidaSMTP();
        break;
    case Campo::PortaEmail:
        ValidaPortaEmail();
        break;
    case Campo::UsuarioEmail:
        ValidaUsuarioEmail();
        break;
    case Campo::SenhaEmail:
        ValidaSenhaEmail();
        break;
    case Campo::EmailSuporte:
        ValidaEmailSuporte();
        break;
    }
}

void ConfigServer::TestaEnvioEmail() {
    if (!parametrosCarregados())
        return;
    // Refused when there is neither a client address nor a checked and filled support address.
    if (campos.edtDestinatario.empty() && (!campos.chkEnviarEmailSuporte || campos.edtEmailSuporte.empty())) {
        app::TMessageUtil::Aviso("Nenhum email informado para teste.");
        return;
    }
    // The client checks run only when a client address is given; a support-only test skips them.
    if (!campos.edtDestinatario.empty() &&
        !(ValidaEmailsCliente() && ValidaRemetente() && ValidaSMTP() && ValidaUsuarioEmail() &&
          ValidaSenhaEmail() && ValidaPortaEmail()))
        return;
    if (!campos.edtEmailSuporte.empty() && campos.chkEnviarEmailSuporte && !ValidaEmailSuporte())
        return;
    if (!ValidaLimites())
        return;
    try {
        // The commit comes before the send, so the settings stay saved even when the send fails or
        // throws.
        db::TransactionScope transacao(contexto_.conexao);
        GravaParametros();
        transacao.commit();
        const bool enviado = notify::TEnvioEmailOffline::TestarEnvioEmail(
            campos.edtDestinatario, campos.chkEnviarEmailSuporte ? campos.edtEmailSuporte : std::string{},
            true, contexto_.relogio, contexto_.caminhoIni);
        if (enviado)
            app::TMessageUtil::Informacao("Teste realizado com sucesso!");
        else
            app::TMessageUtil::Aviso("Não foi possível testar o envio de e-mail.");
    } catch (const std::exception& e) {
        // Any exception, from saving or from sending, becomes a warning that carries its text.
        app::TMessageUtil::Aviso(std::string("Não foi possível testar o envio de e-mail: ") + e.what());
    }
}

} // namespace config
