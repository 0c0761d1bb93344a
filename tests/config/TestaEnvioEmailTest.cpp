/*
 * Runs the window's e-mail send test against a local SMTP server. The helpers point the EMAIL
 * CAFile entry of caminho.ini at the server's certificate, write a suporte.ini support account, or
 * fill the customer e-mail fields. One test sends only to the support address and checks the
 * success box, the message body and the saved PARAWEB values. The other first sends with a wrong
 * password and expects a warning carrying the server's 535 reply, with the settings still saved,
 * then retries with the right password.
 */
#include "JanelaConfig.h"

#include "app/TMessageUtil.h"
#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "support/ServidorSmtp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace config::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::ServidorSmtp;

class TesteEmail : public JanelaConfig {
protected:
    // Adds to the caminho.ini the fixture wrote, so the window's CAFile setting names the test
    // server's certificate.
    void confiaEm(const ServidorSmtp& s) {
        base::IniFile ini(pasta / "caminho.ini");
        ini.writeString("EMAIL", "CAFile", s.certificado().string());
        ini.save();
    }
    void contaSuporte(const ServidorSmtp& s) {
        // Host and port point at the local server, and the password is stored through
        // base::Codifica with 32, the form the window is expected to read back.
        pasta.escreve("suporte.ini", "[SUPORTE]\nHost=localhost\nPorta=" + std::to_string(s.porta()) +
                                         "\nUsuario=" + s.opcoes().usuario +
                                         "\nSenha=" + base::Codifica(s.opcoes().senha, 32) + "\n");
    }
    void contaCliente(ConfigServer& j, const ServidorSmtp& s, const std::string& senha) {
        j.campos.edtDestinatario = "ti@cliente.com";
        j.campos.edtRemetente = "erros@cliente.com";
        j.campos.edtSMTP = "localhost";
        j.campos.edtPortaEmail = std::to_string(s.porta());
        j.campos.chkCriptoSSL = true;
        j.campos.chkAutenticado = true;
        j.campos.edtUsuarioEmail = s.opcoes().usuario;
        j.campos.edtSenhaEmail = senha;
    }
};

TEST_F(TesteEmail, OnlyASupportAddressSendsOneMessageToSupportAfterSavingTheSettings) {
    ServidorSmtp servidor;
    confiaEm(servidor);
    contaSuporte(servidor);
    auto& j = abre();
    // Authentication is turned off and the click handler run, as a user unticking the box would,
    // before a support-only send.
    j.campos.chkAutenticado = false;
    j.chkAutenticadoClick();
    j.campos.chkEnviarEmailSuporte = true;
    j.campos.edtEmailSuporte = "suporte@exemplo.com.br";
    // edtItens ends up in PARAWEB.NROREGSINC, which the last checks read back as "12".
    j.campos.edtItens = "12";

    // One call both saves the settings and sends; the PARAWEB checks below show the save happened.
    j.TestaEnvioEmail();

    EXPECT_THAT(prompts.shown(),
                ElementsAre(testsupport::message(app::Icon::Information, app::TMessageUtil::TituloInformacao,
                                                 "Teste realizado com sucesso!")));
    const auto m = servidor.mensagens();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_THAT(m[0].envelopePara, ElementsAre("suporte@exemplo.com.br"));
    EXPECT_THAT(m[0].corpo, HasSubstr("Descrição do Erro: Email de Teste. Não Responder.\n"));
    EXPECT_THAT(m[0].corpo, HasSubstr("Tipo do banco de dados de integração: SERVIDOR\n"));
    EXPECT_EQ(valor("SELECT NROREGSINC FROM PARAWEB"), "12");
    EXPECT_EQ(valor("SELECT EMAILERRO FROM PARAWEB"), "suporte@exemplo.com.br");
}

TEST_F(TesteEmail, AFailedSendIsAWarningAndTheSettingsStaySaved) {
    ServidorSmtp servidor;
    confiaEm(servidor);
    auto& j = abre();
    contaCliente(j, servidor, "senha-errada");

    j.TestaEnvioEmail();

    // A failed send shows exactly one box, a warning, whose text wraps the server's refusal.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].icon, app::Icon::Warning);
    EXPECT_THAT(
        prompts.shown()[0].text,
        ::testing::StartsWith("Não foi possível testar o envio de e-mail: Não foi possível enviar o email "
                              "de teste: "));
    EXPECT_THAT(prompts.shown()[0].text, HasSubstr("535"));
    EXPECT_TRUE(servidor.mensagens().empty());
    // The settings were saved although the send failed: HOSTEMAIL and EMAILERROCLIENTE hold the
    // fields just entered.
    EXPECT_EQ(valor("SELECT HOSTEMAIL FROM PARAWEB"), "localhost");
    EXPECT_EQ(valor("SELECT EMAILERROCLIENTE FROM PARAWEB"), "ti@cliente.com");

    // With the right password the same settings go through.
    prompts.clear();
    j.campos.edtSenhaEmail = servidor.opcoes().senha;
    j.TestaEnvioEmail();
    EXPECT_EQ(prompts.shown().at(0).text, "Teste realizado com sucesso!");
    ASSERT_EQ(servidor.mensagens().size(), 1u);
    // This time the envelope recipient is the customer address from edtDestinatario.
    EXPECT_THAT(servidor.mensagens()[0].envelopePara, ElementsAre("ti@cliente.com"));
}

} // namespace
} // namespace config::teste
