/*
 * Checks the window's e-mail validation and the actions that depend on it. validos builds fields
 * that pass every check; the table test changes one thing from that baseline per case and expects
 * the named warning box and a single focus request, or no box at all when the expected text is
 * empty. Further tests show which checks apply without customer addresses, that leaving a field
 * checks it only after Enter, and that GravaConfiguracao and TestaEnvioEmail save nothing when a
 * check fails or no recipient remains.
 */
#include "JanelaConfig.h"

#include "app/TMessageUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace config::teste {
namespace {

using Campo = ConfigServer::Campo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Settings that pass every check.
ConfigServer::Campos validos() {
    // Two customer addresses joined by "; " exercise the list split, and chkEnviarEmailSuporte is
    // set so the support address is checked too.
    ConfigServer::Campos c;
    c.edtDestinatario = "ti@cliente.com; dono@cliente.com";
    c.edtRemetente = "erros@cliente.com";
    c.edtSMTP = "smtp.cliente.com";
    c.edtPortaEmail = "587";
    c.chkAutenticado = true;
    c.edtUsuarioEmail = "erros@cliente.com";
    c.edtSenhaEmail = "segredo";
    c.chkEnviarEmailSuporte = true;
    c.edtEmailSuporte = "suporte@exemplo.com.br";
    return c;
}

// Builds the expected box with the Warning icon and the warning title, for comparison through
// ElementsAre.
testsupport::Shown aviso(std::string_view texto) {
    return testsupport::message(app::Icon::Warning, app::TMessageUtil::TituloAviso, texto);
}

TEST_F(JanelaConfig, TheSevenChecksInTheirOrderEachWithItsWarningAndField) {
    struct Caso {
        std::function<void(ConfigServer::Campos&)> muda;
        std::string aviso;
        Campo campo;
    };
    // Cases follow the order the checks run, and each changes a valid set in one place, so only
    // that check's warning can appear; for example a trailing semicolon yields an empty last item,
    // reported as "".
    const Caso casos[] = {
        {[](auto& c) { c.edtDestinatario = "ti@cliente.com;"; },
         "O email de cliente: \"\" informado é inválido.", Campo::Destinatario},
        {[](auto& c) { c.edtDestinatario = "ti@cliente.com; x@y"; },
         "O email de cliente: \"x@y\" informado é inválido.", Campo::Destinatario},
        {[](auto& c) { c.edtRemetente = "  "; }, "Email do remetente não informado.", Campo::Remetente},
        {[](auto& c) { c.edtRemetente = " erros@cliente.com"; }, "Email do remetente informado é inválido.",
         Campo::Remetente},
        {[](auto& c) { c.edtSMTP = ""; }, "Endereço do SMTP não pode ficar em branco.", Campo::Smtp},
        {[](auto& c) { c.edtUsuarioEmail = ""; }, "Usuário para envio de e-mail não pode ficar em branco.",
         Campo::UsuarioEmail},
        {[](auto& c) { c.edtSenhaEmail = ""; }, "Senha para envio de e-mail não pode ficar em branco.",
         Campo::SenhaEmail},
        {[](auto& c) { c.edtPortaEmail = ""; }, "Porta para envio de e-mail não pode ficar em branco.",
         Campo::PortaEmail},
        {[](auto& c) { c.edtPortaEmail = "58x"; },
         "Porta para envio de e-mail é inválida. Informe apenas números.", Campo::PortaEmail},
        {[](auto& c) { c.edtEmailSuporte = " "; }, "Email do suporte não informado.", Campo::EmailSuporte},
        {[](auto& c) { c.edtEmailSuporte = "suporte@exemplo"; }, "Email do suporte informado é inválido.",
         Campo::EmailSuporte},
        // Then what the columns hold: the port's range, Windows-1252 text within the width.
        {[](auto& c) { c.edtPortaEmail = "70000"; },
         "Porta para envio de e-mail é inválida. Informe um número de 1 a 65535.", Campo::PortaEmail},
        {[](auto& c) { c.edtPortaEmail = "0"; },
         "Porta para envio de e-mail é inválida. Informe um número de 1 a 65535.", Campo::PortaEmail},
        {[](auto& c) { c.edtSMTP = std::string(101, 's'); },
         "Valor longo demais para Servidor SMTP: 101 caracteres; o limite é 100.", Campo::Smtp},
        {[](auto& c) { c.edtSenhaEmail = std::string(51, 's'); },
         "Valor longo demais para Senha: 51 caracteres; o limite é 50.", Campo::SenhaEmail},
        {[](auto& c) { c.edtSenhaEmail = "s3nh@😀"; },
         "Valor inválido para Senha: só são aceitos caracteres do Windows-1252 (letras, números e sinais do "
         "português; não emojis nem ideogramas).",
         Campo::SenhaEmail},
        {[](auto& c) { c.edtDestinatario = "ti@cliente.com; " + std::string(300, 'a') + "@cliente.com"; },
         "", Campo::Destinatario}, // a list has no width: passes
        // The first failing check is the one shown.
        {[](auto& c) {
             // Both the server and the password are emptied, but only the SMTP warning and focus
             // are expected, because that check comes first.
             c.edtSMTP = "";
             c.edtSenhaEmail = "";
         },
         "Endereço do SMTP não pode ficar em branco.", Campo::Smtp},
    };
    // nova rather than abre: these checks read only the fields, so the window is never opened on
    // the database.
    auto& j = nova();
    for (const auto& caso : casos) {
        // Cleared per case so each ElementsAre sees only that case's box and focus.
        prompts.clear();
        focos.clear();
        // Restarting from validos keeps one case's change from leaking into the next.
        j.campos = validos();
        caso.muda(j.campos);
        // An empty expected text marks a case that must pass, such as the 300-character address
        // inside the list.
        if (caso.aviso.empty()) {
            EXPECT_TRUE(j.ValidaConfiguracaoEmail());
            EXPECT_THAT(prompts.shown(), IsEmpty());
            continue;
        }
        EXPECT_FALSE(j.ValidaConfiguracaoEmail()) << caso.aviso;
        EXPECT_THAT(prompts.shown(), ElementsAre(aviso(caso.aviso)));
        // Exactly one focus request, on the field of the failing check.
        EXPECT_THAT(focos, ElementsAre(caso.campo)) << caso.aviso;
    }
    // After the loop, the untouched baseline must still pass.
    prompts.clear();
    j.campos = validos();
    EXPECT_TRUE(j.ValidaConfiguracaoEmail());
    EXPECT_THAT(prompts.shown(), IsEmpty());
}

TEST_F(JanelaConfig, WithoutCustomerAddressesOnlyTheLoginAndTheSupportAreChecked) {
    auto& j = nova();
    // Default fields carry no address at all; with authentication off nothing is required.
    j.campos = ConfigServer::Campos{};
    j.campos.chkAutenticado = false;
    EXPECT_TRUE(j.ValidaConfiguracaoEmail()); // port, server, sender not asked for

    j.campos.chkAutenticado = true; // authenticated: user and password even without addresses
    // With authentication on, user and password are required even without addresses; the user
    // check runs first, so focus goes to UsuarioEmail.
    EXPECT_FALSE(j.ValidaConfiguracaoEmail());
    EXPECT_THAT(focos, ElementsAre(Campo::UsuarioEmail));

    j.campos.chkAutenticado = false;
    j.campos.edtUsuarioEmail = "x";
    // Unticking through the click handler empties the user field and disables user and password.
    j.chkAutenticadoClick();
    EXPECT_EQ(j.campos.edtUsuarioEmail, "");
    EXPECT_FALSE(j.usuarioSenhaHabilitados());
}

TEST_F(JanelaConfig, LeavingAFieldChecksItOnlyAfterEnter) {
    auto& j = nova();
    j.campos = validos();
    j.campos.edtSMTP = "";
    // false means the field was left without Enter, so no check runs and no box appears.
    j.SaidaCampo(Campo::Smtp, false);
    EXPECT_THAT(prompts.shown(), IsEmpty());
    j.SaidaCampo(Campo::Smtp, true);
    EXPECT_THAT(prompts.shown(), ElementsAre(aviso("Endereço do SMTP não pode ficar em branco.")));
}

TEST_F(JanelaConfig, OkStopsAtAFailingCheckAndSavesNothing) {
    auto& j = abre();
    j.campos = validos();
    j.campos.edtEmailSuporte = "nada";
    j.campos.edtItens = "42";
    // The failing support address stops the save, so edtItens 42 never reaches the table; COALESCE
    // turns a NULL column into 0 so the comparison still has a value.
    EXPECT_FALSE(j.GravaConfiguracao());
    EXPECT_NE(valor("SELECT COALESCE(NROREGSINC, 0) FROM PARAWEB"), "42");
    EXPECT_THAT(focos, ElementsAre(Campo::EmailSuporte));
}

TEST_F(JanelaConfig, TheTestWithoutAnyAddressSaysSoAndSavesNothing) {
    auto& j = abre();
    j.campos = ConfigServer::Campos{};
    j.campos.chkAutenticado = false;
    j.campos.edtItens = "42";
    j.campos.edtEmailSuporte = "suporte@exemplo.com.br"; // not marked: not a recipient
    // With the support box unticked and no customer address, no recipient remains, so the send
    // test only warns and saves nothing.
    j.TestaEnvioEmail();
    EXPECT_THAT(prompts.shown(), ElementsAre(aviso("Nenhum email informado para teste.")));
    EXPECT_NE(valor("SELECT COALESCE(NROREGSINC, 0) FROM PARAWEB"), "42");
}

} // namespace
} // namespace config::teste
