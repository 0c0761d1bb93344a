/*
 * End-to-end tests of the error-report mailer on the shared fixture, with local SMTP servers
 * standing in for the support and customer accounts. A report goes to the support address through
 * the account in suporte.ini and to the customer list through the PARAWEB account, each under its
 * own login. A successful run stamps PARAWEB with the fixed clock time, and that stamp holds the
 * next report back for 24 hours in either direction. Failures come back as ErroEmail with a
 * readable text: STARTTLS not offered, refused login, untrusted certificate, refused recipient, no
 * server, unreadable settings, missing suporte.ini. The send test never touches the stamp.
 */
#include "notify/TEnvioEmailOffline.h"

#include "EnvioEmailFixture.h"
#include "notify/ErroEmail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace notify::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::horaLocal;
using testsupport::OpcoesServidorSmtp;
using testsupport::ServidorSmtp;

constexpr const char* Assunto = "Comunicado de Erro do Quorvan Off-Line";

// A server that does not offer STARTTLS. It shows that a required upgrade stops the session, and
// that clear text is used only when suporte.ini says SSL=N.
OpcoesServidorSmtp semStarttls() {
    OpcoesServidorSmtp opcoes;
    opcoes.starttls = false;
    return opcoes;
}

// Only ErroEmail is caught; any other exception escapes and fails the test, and a call that
// returns normally yields the marker text.
std::string textoDoErro(const std::function<void()>& chamada) {
    try {
        chamada();
    } catch (const ErroEmail& e) {
        return e.what();
    }
    return "<nenhum erro>";
}

TEST_F(EnvioEmailTest, AReportGoesToSupportAndToTheCustomerThroughTwoAccountsAndIsStamped) {
    OpcoesServidorSmtp contaDoCliente;
    contaDoCliente.usuario = "erros@cliente.test";
    // A quote inside the password checks that the customer account's values go through the SQL
    // quoting in contaCliente.
    contaDoCliente.senha = "outra'senha";
    ServidorSmtp suporte, cliente(contaDoCliente);
    contaSuporte(suporte);
    contaCliente(cliente);
    confiaEm({&suporte, &cliente});
    parametros("EnviaEmailSuporte = 1, EmailErro = 'suporte@quorvan.test', "
               "EmailErroCliente = 'ti@cliente.test; dono@cliente.test'");

    // The name ServidorOffLine makes the report use the first branch and the SERVIDOR type. The
    // branch test passes an empty name and gets the last branch and CLIENTE.
    EXPECT_TRUE(TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "Tabela CLIENTE: chave duplicada",
                                                    "", false, false, relogio));

    const auto paraSuporte = suporte.mensagens();
    ASSERT_EQ(paraSuporte.size(), 1u);
    const auto& s = paraSuporte[0];
    EXPECT_TRUE(s.tls);
    EXPECT_EQ(s.usuario, suporte.opcoes().usuario);
    EXPECT_EQ(s.envelopeDe, suporte.opcoes().usuario);
    EXPECT_THAT(s.envelopePara, ElementsAre("suporte@quorvan.test"));
    EXPECT_EQ(s.cabecalhos.at("from"), "\"Quorvan Off-Line\" <" + suporte.opcoes().usuario + ">");
    EXPECT_EQ(s.cabecalhos.at("to"), "suporte@quorvan.test");
    EXPECT_EQ(s.cabecalhos.at("subject"), Assunto);
    EXPECT_EQ(s.cabecalhos.at("content-type"), "text/plain; charset=ISO-8859-1");
    // The body shows only the clock's hour and minute, while the stamp checked below keeps the
    // seconds.
    EXPECT_EQ(s.corpo, corpoEsperado("05/03/2026", "14:07", "Tabela CLIENTE: chave duplicada", "SERVIDOR"));

    const auto paraCliente = cliente.mensagens();
    ASSERT_EQ(paraCliente.size(), 1u);
    const auto& c = paraCliente[0];
    EXPECT_TRUE(c.tls);
    EXPECT_EQ(c.usuario, "erros@cliente.test");
    EXPECT_EQ(c.envelopeDe, "erros@cliente.test");
    EXPECT_THAT(c.envelopePara, ElementsAre("ti@cliente.test", "dono@cliente.test"));
    EXPECT_EQ(c.cabecalhos.at("from"), "\"Quorvan Off-Line\" <erros@cliente.test>");
    EXPECT_EQ(c.cabecalhos.at("subject"), Assunto);
    EXPECT_EQ(c.corpo, s.corpo);

    EXPECT_EQ(carimbo(), "05/03/2026 14:07:09");
}

TEST_F(EnvioEmailTest, OnABranchTheLocalCompanyIsNamedAndTheDatabaseIsTheClientOne) {
    ServidorSmtp cliente;
    contaCliente(cliente);
    confiaEm({&cliente});
    parametros("EmailErroCliente = 'ti@cliente.test'");

    // The euro sign has no Latin-1 form, so it reaches the body as a question mark.
    EXPECT_TRUE(TEnvioEmailOffline::EnviarEmailErro(cn, "", "Falha € na filial", "", false, false, relogio));

    const auto m = cliente.mensagens();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].corpo, corpoEsperado("05/03/2026", "14:07", "Falha ? na filial", "CLIENTE"));
}

TEST_F(EnvioEmailTest, TheLastReportHoldsTheNextOneBackFor24HoursEitherWay) {
    ServidorSmtp cliente;
    contaCliente(cliente);
    confiaEm({&cliente});
    parametros("EmailErroCliente = 'ti@cliente.test'");
    struct Caso {
        const char* ultimo;
        bool enviado;
    };
    // Worked window with the clock at 14:07:09. A stamp at 14:07:10 the day before is one second
    // short of 24 hours and holds the report back, while one exactly 24 hours earlier lets it go.
    // Stamps in the future, up to a second short of 24 hours ahead, hold it back too.
    const Caso casos[] = {
        {"04.03.2026 14:07:10", false}, // 23 h 59 min 59 s ago
        {"05.03.2026 17:07:09", false}, // 3 hours in the future
        {"06.03.2026 14:07:08", false}, // a second short of 24 hours ahead
        {"04.03.2026 14:07:09", true},  // 24 hours ago
    };
    std::size_t enviados = 0;
    for (const auto& caso : casos) {
        parametros(std::string("DataHoraEnvioEmailErro = '") + caso.ultimo + "'");
        const auto antes = carimbo();
        EXPECT_EQ(
            TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false, relogio),
            caso.enviado)
            << caso.ultimo;
        // The message count grows only on sent cases, and a held-back case must leave the previous
        // stamp unchanged.
        enviados += caso.enviado;
        EXPECT_EQ(cliente.mensagens().size(), enviados) << caso.ultimo;
        EXPECT_EQ(carimbo(), caso.enviado ? "05/03/2026 14:07:09" : antes) << caso.ultimo;
    }
}

TEST_F(EnvioEmailTest, WithNobodyToWriteToNothingIsSentAndTheTimeIsStampedAllTheSame) {
    parametros("EnviaEmailSuporte = 1, EmailErro = '', EmailErroCliente = ''");
    EXPECT_TRUE(
        TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false, relogio));
    EXPECT_EQ(carimbo(), "05/03/2026 14:07:09");
}

TEST_F(EnvioEmailTest, ANeededStartTlsThatIsNotOfferedFailsBeforeAnythingCrossesInClear) {
    ServidorSmtp semTls(semStarttls());
    contaCliente(semTls);
    parametros("EmailErroCliente = 'ti@cliente.test'");

    const auto erro = textoDoErro([&] {
        TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false, relogio);
    });

    EXPECT_THAT(erro, HasSubstr("não aceitou STARTTLS"));
    EXPECT_TRUE(semTls.mensagens().empty());
    // An empty login list shows the password was never sent before the missing STARTTLS stopped
    // the session, and the null stamp shows a failure records nothing.
    EXPECT_TRUE(semTls.tentativasLogin().empty()); // the password never went out
    EXPECT_EQ(carimbo(), "<null>");
}

TEST_F(EnvioEmailTest, ARefusedLoginReportsTheServersTextAndLeavesTheStampAlone) {
    ServidorSmtp cliente;
    contaCliente(cliente, true, "senha-errada");
    confiaEm({&cliente});
    parametros("EmailErroCliente = 'ti@cliente.test'");

    const auto erro = textoDoErro([&] {
        TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false, relogio);
    });

    EXPECT_THAT(erro, HasSubstr("recusou o usuário ou a senha"));
    // The error carries both the sender's sentence and the server's reply code.
    EXPECT_THAT(erro, HasSubstr("535"));
    EXPECT_TRUE(cliente.mensagens().empty());
    EXPECT_EQ(carimbo(), "<null>");
}

TEST_F(EnvioEmailTest, AnUntrustedCertificateIsRefused) {
    ServidorSmtp cliente;
    contaCliente(cliente);
    // confiaEm is not called, so the server's certificate is outside the CA file and the session
    // is refused before any message.
    parametros("EmailErroCliente = 'ti@cliente.test'");

    EXPECT_THAT(textoDoErro([&] {
                    TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false,
                                                        relogio);
                }),
                HasSubstr("certificado"));
    EXPECT_TRUE(cliente.mensagens().empty());
}

TEST_F(EnvioEmailTest, ARecipientTheServerRefusesAndAServerThatIsNotThereAreErrors) {
    OpcoesServidorSmtp recusa;
    recusa.recusa = "naoexiste";
    ServidorSmtp cliente(recusa);
    contaCliente(cliente);
    confiaEm({&cliente});
    parametros("EmailErroCliente = 'naoexiste@cliente.test'");
    EXPECT_THAT(textoDoErro([&] {
                    TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false,
                                                        relogio);
                }),
                HasSubstr("550 5.1.1 Destinatario recusado"));

    // portaLivre supplies a port with nothing listening, so the connection itself fails; neither
    // failure in this test stamps PARAWEB.
    parametros("EmailErroCliente = 'ti@cliente.test', PortaEmail = " +
               std::to_string(testsupport::portaLivre()));
    EXPECT_THAT(textoDoErro([&] {
                    TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false,
                                                        relogio);
                }),
                HasSubstr("Não foi possível conectar ao servidor SMTP localhost:"));
    EXPECT_TRUE(cliente.mensagens().empty());
    EXPECT_EQ(carimbo(), "<null>");
}

TEST_F(EnvioEmailTest, SettingsThatCannotBeReadAreReportedAsSuch) {
    // Dropping a column the settings query reads makes it fail. The error wraps the database text,
    // which names the column, between a lead sentence and a closing request.
    cn.execute("ALTER TABLE PARAWEB DROP EMAILERROCLIENTE");
    const auto erro = textoDoErro([&] {
        TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false, relogio);
    });
    EXPECT_THAT(erro,
                ::testing::StartsWith("Ocorreu um erro ao tentar acessar as configurações de envio do e-mail "
                                      "para o suporte da ZUN na tabela PARAWEB: "));
    EXPECT_THAT(erro, HasSubstr("EMAILERROCLIENTE"));
    EXPECT_THAT(erro, ::testing::EndsWith("\rFavor atualizar a configuração do Quorvan Off-Line."));
}

TEST_F(EnvioEmailTest, WithoutSuporteIniTheCustomerIsStillWrittenToAndTheFileIsNamed) {
    ServidorSmtp cliente;
    contaCliente(cliente);
    confiaEm({&cliente});
    parametros(
        "EnviaEmailSuporte = 1, EmailErro = 'suporte@quorvan.test', EmailErroCliente = 'ti@cliente.test'");

    const auto erro = textoDoErro([&] {
        TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false, relogio);
    });

    EXPECT_THAT(erro, HasSubstr("suporte.ini"));
    EXPECT_EQ(cliente.mensagens().size(), 1u);
    // The customer side is still sent and stamped when the support side fails for lack of
    // suporte.ini. With the customer list emptied and the stamp cleared, the same error leaves the
    // stamp null.
    EXPECT_EQ(carimbo(), "05/03/2026 14:07:09"); // the customer was told

    parametros("DataHoraEnvioEmailErro = Null, EmailErroCliente = ''");
    EXPECT_THAT(textoDoErro([&] {
                    TEnvioEmailOffline::EnviarEmailErro(cn, "ServidorOffLine", "erro", "", false, false,
                                                        relogio);
                }),
                HasSubstr("suporte.ini"));
    EXPECT_EQ(carimbo(), "<null>"); // nobody was told
}

TEST_F(EnvioEmailTest, TheTestSendsToEachSideThroughItsOwnSessionWithoutTouchingTheStamp) {
    // Both accounts point at one server, so both messages land in one list in send order, customer
    // first and then support, each in its own session.
    ServidorSmtp servidor; // one server for both accounts, so the two sessions show side by side
    contaSuporte(servidor);
    contaCliente(servidor);
    confiaEm({&servidor});

    EXPECT_TRUE(TEnvioEmailOffline::TestarEnvioEmail("ti@cliente.test", EmailSuporte, true, relogio));

    const auto m = servidor.mensagens();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_THAT(m[0].envelopePara, ElementsAre("ti@cliente.test"));
    EXPECT_EQ(m[0].envelopeDe, "erros@cliente.test");
    EXPECT_THAT(m[1].envelopePara, ElementsAre(EmailSuporte));
    EXPECT_EQ(m[1].envelopeDe, servidor.opcoes().usuario);
    EXPECT_NE(m[0].sessao, m[1].sessao);
    EXPECT_EQ(m[1].corpo, corpoEsperado("05/03/2026", "14:07", "Email de Teste. Não Responder.", "SERVIDOR"));
    EXPECT_EQ(carimbo(), "<null>");

    // With no address on either side, nothing is sent and the call returns false.
    EXPECT_FALSE(TEnvioEmailOffline::TestarEnvioEmail("", "", true, relogio));
}

TEST_F(EnvioEmailTest, TheTestToSupportWithoutSuporteIniFailsWithTheTestsText) {
    const auto erro =
        textoDoErro([&] { TEnvioEmailOffline::TestarEnvioEmail("", EmailSuporte, true, relogio); });
    EXPECT_THAT(erro, ::testing::StartsWith("Não foi possível enviar o email de teste: "));
    EXPECT_THAT(erro, HasSubstr("suporte.ini"));
}

TEST_F(EnvioEmailTest, TheSupportMailboxWithoutTlsLogsInInClearOnlyWhenItsFileSaysSo) {
    ServidorSmtp claro(semStarttls());
    contaSuporte(claro, false);
    EXPECT_TRUE(TEnvioEmailOffline::TestarEnvioEmail("", EmailSuporte, true, relogio));
    ASSERT_EQ(claro.mensagens().size(), 1u);
    EXPECT_FALSE(claro.mensagens()[0].tls);

    // Rewriting suporte.ini with SSL=S against the same server makes the send fail on STARTTLS,
    // and the message count stays at one.
    contaSuporte(claro, true); // the default: STARTTLS required
    EXPECT_THAT(textoDoErro([&] { TEnvioEmailOffline::TestarEnvioEmail("", EmailSuporte, true, relogio); }),
                HasSubstr("STARTTLS"));
    EXPECT_EQ(claro.mensagens().size(), 1u);
}

} // namespace
} // namespace notify::teste
