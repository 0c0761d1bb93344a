/*
 * Drives the login window SenhaIni through the LoginDeTeste fixture. abre() builds and shows the
 * window against a test database, and entra() makes a login attempt with a user, a password and
 * optionally a branch. The fixture records what the window does: prompts shown, program endings in
 * encerramentos_, the menu, the session and the calls to ERP components. Tests change the database
 * with executa before abre, so that the window's creation and the login read the altered state.
 * The suite covers field checks, login outcomes, failure counting, the idle lock and the
 * fingerprint reader.
 */
#include "FalhaDe.h"
#include "LoginDeTeste.h"
#include "login/Erro.h"
#include "login/FonteSessaoAnalytics.h"
#include "login/SenhaUsuario.h"
#include "support/Gravador.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace login::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::message;
using Campo = SenhaIni::Campo;

// Adds nothing to LoginDeTeste and only gives these tests their suite name.
class SenhaIniTest : public LoginDeTeste {};

TEST_F(SenhaIniTest, CreationReadsCompanyServerDateAndActiveBranchesAndLaysTheFieldsOut) {
    SenhaIni& senha = abre();
    const auto& c = senha.campos();
    EXPECT_EQ(valores_.EmpresaLogin, "Casa Ipê Comércio de Utilidades Ltda");
    EXPECT_EQ(c.LbEmpresa.texto, valores_.EmpresaLogin);
    EXPECT_EQ(c.DataMov.texto, dataServidor());
    // The fixture has a third branch, "3", which is inactive (see TheBranchCodesChecks), so
    // creation lists only active branches.
    ASSERT_EQ(senha.filiais().size(), 2u);
    EXPECT_EQ(senha.filiais()[0].CodEmpresa, "01");
    EXPECT_EQ(senha.filiais()[1].NomeEmpresa, "Filial Goiânia");
    // Before any login the branch value is still "00", the same placeholder used when no branch is
    // active.
    EXPECT_EQ(valores_.FilialLogin, "00");
    EXPECT_TRUE(c.Usuario.visivel && c.Senha.visivel && c.DataMov.visivel && c.CodEmpresa.visivel &&
                c.MostraEmpresa.visivel && c.BtOk.visivel && c.BtCancelar.visivel);
    EXPECT_FALSE(c.BtReativarLeitor.visivel); // the demo names no reader model
    EXPECT_EQ(c.foco, Campo::Usuario);
    // the caption the window had is reported, then it is the login's
    EXPECT_EQ(relatorios_, (std::vector<std::string>{"TelaSenha"}));
    EXPECT_EQ(tela_.caption(), "Senha Inicial");
    EXPECT_EQ(encerramentos_, 0);
    EXPECT_TRUE(prompts_.shown().empty());
}

// An existing logo file is left untouched and a missing one is written. A BMP file header plus an
// info header take 54 bytes, so more than that means pixel data was written after the "BM"
// signature.
TEST_F(SenhaIniTest, CreationWritesTheBankLogosOnlyWhenMissing) {
    const auto logos = negocio_.pasta().path() / "Logos";
    std::filesystem::create_directories(logos);
    testsupport::writeFile(logos / "001.bmp", "meu logo");
    abre();
    EXPECT_EQ(testsupport::readFile(logos / "001.bmp"), "meu logo");
    const std::string credisis = testsupport::readFile(logos / "097.bmp");
    EXPECT_EQ(credisis.substr(0, 2), "BM");
    EXPECT_GT(credisis.size(), 54u);
}

TEST_F(SenhaIniTest, ALogoFolderThatCannotBeMadeDoesNotStopTheLogin) {
    // A plain file named Logos makes creating the directory fail. Login must still proceed with no
    // prompt.
    testsupport::writeFile(negocio_.pasta().path() / "Logos", "um arquivo, não uma pasta");
    abre();
    EXPECT_TRUE(prompts_.shown().empty());
    entra("JOANA", "JOANA1");
    EXPECT_TRUE(senha_->logado());
}

// UsuarioExit2 returns whether the user field is accepted. Whitespace-only input counts as blank.
// Names with quotes or semicolons are refused like unknown users.
TEST_F(SenhaIniTest, TheUserFieldsChecks) {
    SenhaIni& senha = abre();
    struct Caso {
        std::string usuario;
        bool aceito;
        std::vector<std::string> mensagens;
    };
    const Caso casos[] = {
        {"", false, {"O usuário não pode ficar em branco!"}},
        {"   ", false, {"O usuário não pode ficar em branco!"}},
        {"NINGUEM", false, {"Usuário inválido."}},
        {"JOÃO'S", false, {"Usuário inválido."}},
        {"J\"O;A", false, {"Usuário inválido."}},
        {"JOANA", true, {}},
    };
    for (const Caso& caso : casos) {
        prompts_.clear();
        // Focus is cleared before each case, so an expectation of focus on Usuario proves that the
        // refusal set it.
        senha.campos().foco.reset();
        senha.campos().Usuario.texto = caso.usuario;
        EXPECT_EQ(senha.UsuarioExit2(), caso.aceito) << caso.usuario;
        EXPECT_EQ(textosMostrados(), caso.mensagens) << caso.usuario;
        if (!caso.aceito) {
            EXPECT_EQ(senha.campos().foco, Campo::Usuario) << caso.usuario;
        }
    }
}

// For a user without permission to change the date, UsuarioExit2 overwrites whatever was typed
// with the server date, closes the field and stores it in DataMovLogin.
TEST_F(SenhaIniTest, AnOrdinaryUserWithoutDatePermissionAlwaysGetsTheServersDate) {
    SenhaIni& senha = abre();
    senha.campos().DataMov.texto = "01/01/2020";
    senha.campos().Usuario.texto = "JOANA";
    ASSERT_TRUE(senha.UsuarioExit2());
    EXPECT_EQ(senha.campos().DataMov.texto, dataServidor());
    EXPECT_FALSE(senha.campos().DataMov.habilitado);
    EXPECT_EQ(valores_.DataMovLogin, dataServidor());

    // a user who may change it keeps what was typed, and the field is open to him
    senha.campos().DataMov.texto = "01/01/2020";
    // This user may change the date and is bound to branch 02. Accepting him keeps the typed date,
    // opens the date field and closes both branch controls.
    senha.campos().Usuario.texto = "MARCOS";
    ASSERT_TRUE(senha.UsuarioExit2());
    EXPECT_EQ(senha.campos().DataMov.texto, "01/01/2020");
    EXPECT_TRUE(senha.campos().DataMov.habilitado);
    // MARCOS is fixed to branch 02
    EXPECT_EQ(senha.campos().CodEmpresa.texto, "02");
    EXPECT_FALSE(senha.campos().CodEmpresa.habilitado);
    EXPECT_FALSE(senha.campos().MostraEmpresa.habilitado);
}

// DataMovExit2 is checked for a user who may edit the date. Invalid dates, including ones that do
// not exist such as 31/02, reset the field to the empty mask. Short parts are zero-padded:
// "5/3/2024" becomes "05/03/2024".
TEST_F(SenhaIniTest, TheDateFieldsChecks) {
    SenhaIni& senha = abre();
    senha.campos().Usuario.texto = "MARCOS";
    ASSERT_TRUE(senha.UsuarioExit2());
    const std::string hoje = dataServidor();
    struct Caso {
        std::string digitado;
        bool aceito;
        std::string resultado;
        std::vector<std::string> mensagens;
    };
    const Caso casos[] = {
        {"ab/cd/efgh", false, "  /  /    ", {"Data de movimento inválida!"}},
        {"31/02/2024", false, "  /  /    ", {"Data de movimento inválida!"}},
        {"  /  /    ", false, "  /  /    ", {"Data de movimento não pode ficar em branco!"}},
        {"15/03/2024", true, "15/03/2024", {}},
        {"5/3/2024", true, "05/03/2024", {}},
    };
    for (const Caso& caso : casos) {
        prompts_.clear();
        senha.campos().DataMov.texto = caso.digitado;
        EXPECT_EQ(senha.DataMovExit2(), caso.aceito) << caso.digitado;
        EXPECT_EQ(senha.campos().DataMov.texto, caso.resultado) << caso.digitado;
        EXPECT_EQ(textosMostrados(), caso.mensagens) << caso.digitado;
    }
    // only the day: today's month and year (the clock of the machine, as the server's here)
    senha.campos().DataMov.texto = hoje.substr(0, 2) + "/  /    ";
    EXPECT_TRUE(senha.DataMovExit2());
    EXPECT_EQ(senha.campos().DataMov.texto, hoje);
}

// With BLOQLOGINDATASUPSERV = 'S', a date one day past the server's is refused, replaced by the
// server date, and focus is held on the date field. The server date itself and one 30 days earlier
// pass with no prompt.
TEST_F(SenhaIniTest, WithBloqLoginDataSupServADateAfterTheServersIsReplacedByIt) {
    executa({"UPDATE PARACAD SET BLOQLOGINDATASUPSERV = 'S'"});
    SenhaIni& senha = abre();
    senha.campos().Usuario.texto = "MARCOS";
    ASSERT_TRUE(senha.UsuarioExit2());
    senha.campos().DataMov.texto = dataServidor(1);
    EXPECT_FALSE(senha.DataMovExit2());
    EXPECT_EQ(textosMostrados(),
              (std::vector<std::string>{"Data de movimento não pode ser maior que a data do servidor."}));
    EXPECT_EQ(senha.campos().DataMov.texto, dataServidor());
    EXPECT_EQ(senha.campos().foco, Campo::DataMov);
    prompts_.clear();
    senha.campos().DataMov.texto = dataServidor();
    EXPECT_TRUE(senha.DataMovExit2());
    senha.campos().DataMov.texto = dataServidor(-30);
    EXPECT_TRUE(senha.DataMovExit2());
    EXPECT_TRUE(prompts_.shown().empty());
}

// CodEmpresaExit2 pads codes to two digits: "1" and " 2" become "01" and "02". Inactive or
// too-long codes are refused and the field is cleared. A blank field is refused unless focus is
// moving to the branch list (tela_.listaComFoco), in which case it passes silently.
TEST_F(SenhaIniTest, TheBranchCodesChecks) {
    SenhaIni& senha = abre();
    struct Caso {
        std::string digitado;
        bool listaComFoco;
        bool aceito;
        std::string resultado;
        std::vector<std::string> mensagens;
    };
    const Caso casos[] = {
        {"1", false, true, "01", {}},
        {" 2", false, true, "02", {}},
        {"02", false, true, "02", {}},
        {"3", false, false, "", {"Código de filial inválido."}}, // inactive
        {"123", false, false, "", {"Código de filial inválido."}},
        {"", false, false, "", {"Filial não pode ficar em branco."}},
        {"", true, true, "", {}}, // on the way to the list
    };
    for (const Caso& caso : casos) {
        prompts_.clear();
        tela_.listaComFoco = caso.listaComFoco;
        senha.campos().CodEmpresa.texto = caso.digitado;
        EXPECT_EQ(senha.CodEmpresaExit2(), caso.aceito) << caso.digitado;
        EXPECT_EQ(senha.campos().CodEmpresa.texto, caso.resultado) << caso.digitado;
        EXPECT_EQ(textosMostrados(), caso.mensagens) << caso.digitado;
    }
}

// With every branch inactive, the branch controls are hidden and hold "00". A login is then
// refused as an invalid branch, with focus sent to CodEmpresa.
TEST_F(SenhaIniTest, WithNoActiveBranchTheBranchIsHiddenAsZeroZeroAndRefused) {
    executa({"UPDATE FILIAIS SET FILIALATIVA = 'N'"});
    SenhaIni& senha = abre();
    const auto& c = senha.campos();
    EXPECT_FALSE(c.CodEmpresa.visivel || c.CodEmpresa.habilitado || c.MostraEmpresa.visivel ||
                 c.Label5.visivel);
    EXPECT_EQ(c.CodEmpresa.texto, "00");
    EXPECT_EQ(valores_.FilialLogin, "00");
    entra("JOANA", "JOANA1");
    EXPECT_EQ(textosMostrados(), (std::vector<std::string>{"Código de filial inválido."}));
    EXPECT_FALSE(senha.logado());
    EXPECT_EQ(senha.campos().foco, Campo::CodEmpresa);
}

TEST_F(SenhaIniTest, TheLocalBranchLockFixesTheBranch) {
    // ACESSOFILIALLOCAL = 1 with FILIALLOCAL '02' locks the branch. The "01" passed to entra is
    // ignored and the login lands on 02.
    executa({"UPDATE PARACAD SET ACESSOFILIALLOCAL = 1, FILIALLOCAL = '02'"});
    SenhaIni& senha = abre();
    EXPECT_EQ(senha.campos().CodEmpresa.texto, "02");
    EXPECT_FALSE(senha.campos().CodEmpresa.habilitado);
    EXPECT_FALSE(senha.campos().MostraEmpresa.habilitado);
    entra("JOANA", "JOANA1", "01");
    EXPECT_TRUE(senha.logado());
    EXPECT_EQ(valores_.FilialLogin, "02");
}

TEST_F(SenhaIniTest, ALoginFillsTheValuesTheSessionAndTheMenuAndHidesTheWindow) {
    // Sets the analytics URL and token in PARADIV, so that a successful login starts that service.
    // servicos_ records the URL and token joined by a space.
    executa(
        {"UPDATE PARADIV SET CAMPOSTRING = 'http://localhost:9/api' WHERE ID_DESCRICAO = "
         "'ZUNHUBAPIDATAANALYTICS_URL'",
         "UPDATE PARADIV SET CAMPOSTRING = 'segredo' WHERE ID_DESCRICAO = 'ZUNHUBAPIDATAANALYTICS_TOKEN'"});
    SenhaIni& senha = abre();
    entra("JOANA", "JOANA1");
    // On failure, the first prompt text is streamed to explain it.
    EXPECT_TRUE(prompts_.shown().empty()) << textosMostrados().front();
    EXPECT_TRUE(senha.logado());
    EXPECT_TRUE(tela_.escondida);
    EXPECT_EQ(senha.loginsComSucesso(), 1);
    EXPECT_EQ(valores_.UsuarioLogin, "JOANA");
    EXPECT_EQ(valores_.FilialLogin, "01");
    EXPECT_EQ(valores_.DataMovLogin, dataServidor());
    EXPECT_EQ(sessao_.getFilialLogada().Codempresa, "01");
    EXPECT_EQ(sessao_.getUsuarioLogado().Usuario, "JOANA");
    EXPECT_EQ(sessao_.getEmpresa(), valores_.EmpresaLogin);
    EXPECT_EQ(sessao_.getVersao(), "v.29.07dd0(RL)");
    // The system number is 20 because the system code "INT" matches no ERP system.
    EXPECT_EQ(sessao_.numeroSistema(), 20); // "INT" is no ERP system
    EXPECT_EQ(sessao_.getDataMovimento().toString(), dataServidor());
    ASSERT_TRUE(sessao_.getFiliais());
    EXPECT_EQ(servicos_, (std::vector<std::string>{"http://localhost:9/api segredo"}));
    EXPECT_EQ(senha.urlAnalytics(), "http://localhost:9/api");
    // fonteSessaoAnalytics returns a callable over the session. Calling it yields the branch name,
    // its CNPJ and the version that the analytics service receives.
    const auto dados = fonteSessaoAnalytics(sessao_)();
    ASSERT_TRUE(dados);
    EXPECT_EQ(dados->NomeEmpresa, "Matriz São Paulo");
    EXPECT_EQ(dados->Cnpj, "12.345.678/0001-90");
    EXPECT_EQ(dados->Versao, "v.29.07dd0(RL)");
    EXPECT_EQ(ativacoesMenu_, 1);
    // JOANA's levels: everything but EXCLUIR, and the personal menu in front
    EXPECT_EQ(menu_->captions()[0], "M&eu Menu");
    EXPECT_EQ(menu_->captions()[1], "  Configuração");
    EXPECT_EQ(menu_->habilitados(),
              (std::vector<std::string>{"", "", "Config", "Filial", "Consulta", "Retcar", "Sair"}));
    // the idle lock after JOANA's 10 minutes
    EXPECT_EQ(tela_.tempoOcioso, 600000u);
    // the fields are closed while logged in
    EXPECT_FALSE(senha.campos().Usuario.habilitado || senha.campos().Senha.habilitado ||
                 senha.campos().BtCancelar.habilitado);
    EXPECT_FALSE(senha.campos().keyPreview);
    // One compaction per login attempt. The stored-password test sees it counted even when the
    // attempt throws.
    EXPECT_EQ(compactacoes_, 1);
    EXPECT_EQ(encerramentos_, 0);
}

// The ERP components run in a fixed order with the login branch: personal menu, alert, schemas,
// and then the benefit notice only when the branch's state appears in UF_OBRIGA_CBENEF.
TEST_F(SenhaIniTest, TheERPComponentsAreCalledInOrderWithTheBranch) {
    abre();
    entra("JOANA", "JOANA1");
    // branch 01 is in SP, which UF_OBRIGA_CBENEF does not list
    EXPECT_EQ(periferia_.chamadas,
              (std::vector<std::string>{"meumenu JOANA INT M&eu Menu", "alerta 01", "schemas 01"}));
    EXPECT_EQ(periferia_.conexaoMeuMenu, conexao_.get());

    // a branch whose state is listed gets the notice
    executa({"UPDATE FILIAIS SET ESTADO = 'PR' WHERE CODEMPRESA = '02'"});
    periferia_.chamadas.clear();
    // A fresh console menu before each new window, so the personal menu from the previous login
    // does not carry over.
    menu_ = menuDoConsole();
    abre();
    entra("MARCOS", "MARCOS22", "02");
    EXPECT_EQ(periferia_.chamadas, (std::vector<std::string>{"meumenu MARCOS INT M&eu Menu", "alerta 02",
                                                             "schemas 02", "beneficio PR"}));

    // a branch with no state never gets it
    executa({"UPDATE FILIAIS SET ESTADO = NULL WHERE CODEMPRESA = '02'"});
    periferia_.chamadas.clear();
    menu_ = menuDoConsole();
    abre();
    entra("MARCOS", "MARCOS22", "02");
    ASSERT_TRUE(senha_->logado());
    EXPECT_EQ(periferia_.chamadas,
              (std::vector<std::string>{"meumenu MARCOS INT M&eu Menu", "alerta 02", "schemas 02"}));
}

// Dropping MEUMENU skips both the personal menu and its component call. The console items then
// keep their captions with no indentation.
TEST_F(SenhaIniTest, WithoutThePersonalMenuTableNoPersonalMenuIsMade) {
    executa({"DROP TABLE MEUMENU"});
    abre();
    entra("JOANA", "JOANA1");
    ASSERT_TRUE(senha_->logado());
    EXPECT_EQ(menu_->captions()[0], "Configuração");
    EXPECT_EQ(periferia_.chamadas, (std::vector<std::string>{"alerta 01", "schemas 01"}));
}

// ORDENAMENU 'S' sorts the personal menu's entries and 'N' leaves them as they come. The expected
// sorted order puts &Vendas after Configuração, so the '&' does not rank the caption first. The
// console's own menu-bar items follow unchanged in either case.
TEST_F(SenhaIniTest, TheUsersMenuOrderSortsTheSubmenusAndKeepsTheMenuBarsOrder) {
    periferia_.itensMeuMenu = {"&Vendas", "Clientes"};
    const std::vector<std::string> console = {
        "Configuração",      "Filiais para Sincronização",   "Consulta Itens Exportados",
        "Exclusão de Itens", "Retirar caracteres inválidos", "Sair"};
    struct Caso {
        std::string ordenaMenu;
        std::vector<std::string> meuMenu;
    };
    const Caso casos[] = {
        {"S", {"M&eu Menu", "  Clientes", "  Configuração", "  &Vendas"}},
        {"N", {"M&eu Menu", "  Configuração", "  &Vendas", "  Clientes"}},
    };
    for (const Caso& caso : casos) {
        // The same user and window are reused for each case, with only ORDENAMENU changed in the
        // database.
        executa({"UPDATE CADUSUA SET ORDENAMENU = '" + caso.ordenaMenu + "' WHERE USUARIO = 'JOANA'"});
        menu_ = menuDoConsole();
        abre();
        entra("JOANA", "JOANA1");
        ASSERT_TRUE(senha_->logado()) << caso.ordenaMenu;
        std::vector<std::string> esperado = caso.meuMenu;
        esperado.insert(esperado.end(), console.begin(), console.end());
        EXPECT_EQ(menu_->captions(), esperado) << caso.ordenaMenu;
    }
}

// The "Configurando Níveis de Acessos..." caption appears first only for a user without full
// access. Full-access accounts, the support account and a user with module-wide access skip that
// step.
TEST_F(SenhaIniTest, OnlyUsersWithoutFullAccessSeeTheLevelsProgress) {
    struct Caso {
        std::string usuario, senha;
        bool progresso;
    };
    const Caso casos[] = {
        {"JOANA", "JOANA1", true},     {"PRIMUS", "MESTRE", false},
        {"TUTOR", "TUTOR123", false},  {"SUPORTE", "SUPORTE", false}, // Alfa 73948
        {"GERENTE", "GER2024", false},                                // module-wide access
    };
    for (const Caso& caso : casos) {
        abre();
        // Cleared after abre, so only the captions shown during the login are examined.
        tela_.legendas.clear();
        entra(caso.usuario, caso.senha);
        ASSERT_TRUE(senha_->logado()) << caso.usuario;
        ASSERT_FALSE(tela_.legendas.empty()) << caso.usuario;
        EXPECT_EQ(tela_.legendas.front() == "Configurando Níveis de Acessos...", caso.progresso)
            << caso.usuario << ": " << tela_.legendas.front();
    }
}

// The idle timer gets minutes times 60000 ms only when the result fits in 32 bits. For example,
// 71582 gives 4294920000, which fits, but 71583 gives 4294980000, which is past 2^32 - 1, so no
// timer is set. Negative minutes also set none.
TEST_F(SenhaIniTest, TheIdleTimeIsTheUsersMinutesWhenTheTimerCanCountThem) {
    struct Caso {
        int minutos;
        std::optional<std::uint32_t> milissegundos;
    };
    const Caso casos[] = {
        {1, 60000u}, {-5, std::nullopt}, {71582, 4294920000u}, {71583, std::nullopt}, // beyond 2^32 ms
    };
    for (const Caso& caso : casos) {
        executa({"UPDATE CADUSUA SET TEMPOOCIOSO = " + std::to_string(caso.minutos) +
                 " WHERE USUARIO = 'JOANA'"});
        // The nonzero starting value makes an expected nullopt prove that the login cleared the
        // timer.
        tela_.tempoOcioso = 1; // whatever an earlier login left
        abre();
        entra("JOANA", "JOANA1");
        ASSERT_TRUE(senha_->logado()) << caso.minutos;
        EXPECT_EQ(tela_.tempoOcioso, caso.milissegundos) << caso.minutos;
    }
}

// A branch with no CGC and no city produces the update warning but does not block the login.
TEST_F(SenhaIniTest, TheBranchWithoutTaxNumberAddressOrCityIsToldToBeUpdated) {
    executa({"UPDATE FILIAIS SET CGC = '', CODCIDADE = NULL WHERE CODEMPRESA = '01'"});
    abre();
    entra("JOANA", "JOANA1");
    EXPECT_EQ(textosMostrados(), (std::vector<std::string>{"Atualize o cadastro da filial."}));
    EXPECT_TRUE(senha_->logado());
}

// Each wrong password beeps, clears the password field, keeps OK enabled and moves focus to the
// password. A later correct login leaves the count of failures at 4, so success does not reset it.
TEST_F(SenhaIniTest, FourWrongPasswordsThenTheRightOneLogsIn) {
    SenhaIni& senha = abre();
    for (int i = 0; i < 4; ++i) {
        entra("JOANA", "ERRADA");
        EXPECT_FALSE(senha.logado());
        EXPECT_EQ(senha.campos().foco, Campo::Senha);
        EXPECT_TRUE(senha.campos().Senha.texto.empty());
        EXPECT_TRUE(senha.campos().BtOk.habilitado);
    }
    EXPECT_EQ(std::vector<std::string>(4, "Senha inválida!"), textosMostrados());
    EXPECT_EQ(tela_.beeps, 4);
    entra("JOANA", "JOANA1");
    EXPECT_TRUE(senha.logado());
    EXPECT_EQ(senha.tentativas(), 4);
    EXPECT_EQ(encerramentos_, 0);
}

// An unknown user is stopped by the user field's check before the password is compared, so it is
// not counted. A deactivated user is counted. Alternating the deactivated user with a wrong
// password reaches 4. The fifth failure ends the program, and any later attempt does nothing.
TEST_F(SenhaIniTest, TheFifthFailureEndsTheProgram) {
    SenhaIni& senha = abre();
    // an unknown user is no attempt (the field's check stops it); a deactivated one is
    entra("NINGUEM", "ERRADA");
    EXPECT_EQ(senha.tentativas(), 0);
    for (int i = 0; i < 4; ++i)
        entra(i % 2 ? "JOANA" : "CARLOS", i % 2 ? "ERRADA" : "CARLOS");
    EXPECT_EQ(senha.tentativas(), 4);
    EXPECT_EQ(encerramentos_, 0);
    prompts_.clear();
    entra("JOANA", "ERRADA");
    EXPECT_EQ(textosMostrados(), (std::vector<std::string>{"Você não tem permissão para usar o sistema!"}));
    EXPECT_EQ(encerramentos_, 1);
    EXPECT_TRUE(senha.encerrado());
    // nothing more happens once the program ends
    entra("JOANA", "JOANA1");
    EXPECT_FALSE(senha.logado());
    EXPECT_EQ(encerramentos_, 1);
}

// The failure count survives a successful login and the idle lock. Four failures before logging in
// make the first failure after the lock the fifth, which ends the program.
TEST_F(SenhaIniTest, TheFailuresBeforeAnIdleLockCountAfterIt) {
    SenhaIni& senha = abre();
    for (int i = 0; i < 4; ++i)
        entra("JOANA", "ERRADA");
    entra("JOANA", "JOANA1");
    ASSERT_TRUE(senha.logado());
    // The login hid the window, and mostra shows it again for the locked state.
    tela_.escondida = false;

    ASSERT_TRUE(senha.TempoOcioso1Ocioso(false));
    mostra();
    EXPECT_TRUE(senha.emBloqueio());
    prompts_.clear();
    entra("JOANA", "ERRADA");
    EXPECT_EQ(textosMostrados(), (std::vector<std::string>{"Você não tem permissão para usar o sistema!"}));
    EXPECT_EQ(encerramentos_, 1);
}

// The branch-02 user's idle time is 5 minutes, so 300000 ms. TempoOcioso1Ocioso locks only when
// the window is not already visible. Locking clears the timer and leaves only the password and
// buttons enabled, with the user and branch kept.
TEST_F(SenhaIniTest, TheIdleLockKeepsTheUserAndOpensOnlyThePassword) {
    SenhaIni& senha = abre();
    entra("MARCOS", "MARCOS22", "02");
    ASSERT_TRUE(senha.logado());
    EXPECT_EQ(tela_.tempoOcioso, 300000u);

    EXPECT_FALSE(senha.TempoOcioso1Ocioso(true)) << "a window already visible is left alone";
    ASSERT_TRUE(senha.TempoOcioso1Ocioso(false));
    EXPECT_FALSE(tela_.tempoOcioso);
    mostra();
    const auto& c = senha.campos();
    EXPECT_TRUE(senha.emBloqueio());
    EXPECT_TRUE(c.Senha.habilitado && c.BtOk.habilitado && c.BtCancelar.habilitado &&
                c.BtReativarLeitor.habilitado);
    EXPECT_FALSE(c.Usuario.habilitado || c.DataMov.habilitado || c.CodEmpresa.habilitado ||
                 c.MostraEmpresa.habilitado);
    EXPECT_EQ(c.Usuario.texto, "MARCOS");
    EXPECT_EQ(c.CodEmpresa.texto, "02");
    EXPECT_TRUE(c.Senha.texto.empty());
    EXPECT_TRUE(c.keyPreview);

    // only MARCOS's password opens it again, and the whole login runs again
    tela_.escondida = false;
    // Another user's password does not open the lock, because the locked user is fixed.
    senha_->campos().Senha.texto = "JOANA1";
    senha_->BtOkClick();
    EXPECT_FALSE(senha.logado());
    senha_->campos().Senha.texto = "MARCOS22";
    senha_->BtOkClick();
    EXPECT_TRUE(senha.logado());
    EXPECT_FALSE(senha.emBloqueio());
    EXPECT_TRUE(tela_.escondida);
    // Unlocking runs the whole login again: the count of successful logins reaches 2 and the timer
    // is restored.
    EXPECT_EQ(senha.loginsComSucesso(), 2);
    EXPECT_EQ(tela_.tempoOcioso, 300000u);
    EXPECT_EQ(valores_.UsuarioLogin, "MARCOS");
    EXPECT_EQ(valores_.FilialLogin, "02");
    // the personal menu is made anew, not twice
    EXPECT_EQ(menu_->captions()[0], "M&eu Menu");
    // The personal menu is rebuilt rather than added twice, so its caption does not appear again
    // further down.
    EXPECT_NE(menu_->captions()[2], "M&eu Menu");
}

// A full-access user skips the levels step, yet the personal menu is still in place when he logs
// in again after the lock. Its editor is recorded in tabela_ under FORM/CONFIGURACAO.
TEST_F(SenhaIniTest, AFullAccessUserLogsInAgainAfterALockWithThePersonalMenuInPlace) {
    SenhaIni& senha = abre();
    entra("PRIMUS", "MESTRE");
    ASSERT_TRUE(senha.logado());
    senha.TempoOcioso1Ocioso(false);
    mostra();
    senha.campos().Senha.texto = "MESTRE";
    senha.BtOkClick();
    EXPECT_TRUE(senha.logado());
    EXPECT_EQ(encerramentos_, 0);
    EXPECT_TRUE(prompts_.shown().empty()) << textosMostrados().front();
    // the personal menu's editor is recorded by its hint, like any window
    EXPECT_TRUE(tabela_.locate("FORM", "CONFIGURACAO"));
}

// Even if the date field was changed while locked, a user without date permission gets the
// server's date as of the new login.
TEST_F(SenhaIniTest, AfterALockAUserWithoutDatePermissionGetsTheServersDateOfThatMoment) {
    SenhaIni& senha = abre();
    entra("JOANA", "JOANA1");
    ASSERT_TRUE(senha.logado());
    senha.TempoOcioso1Ocioso(false);
    mostra();
    senha.campos().DataMov.texto = "01/01/2020"; // what the field held before, say
    senha.campos().Senha.texto = "JOANA1";
    senha.BtOkClick();
    EXPECT_TRUE(senha.logado());
    EXPECT_EQ(valores_.DataMovLogin, dataServidor());
}

// A deactivated user sees an Information prompt, is counted as a failure and hears a beep. Both
// fields are emptied and focus goes back to the user.
TEST_F(SenhaIniTest, ADeactivatedUserIsRefusedAndCounted) {
    SenhaIni& senha = abre();
    entra("CARLOS", "CARLOS");
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_EQ(prompts_.shown()[0], message(app::Icon::Information, "Informação! ", "Usuário desativado!"));
    EXPECT_FALSE(senha.logado());
    EXPECT_EQ(senha.tentativas(), 1);
    EXPECT_EQ(tela_.beeps, 1);
    EXPECT_TRUE(senha.campos().Usuario.texto.empty() && senha.campos().Senha.texto.empty());
    EXPECT_EQ(senha.campos().foco, Campo::Usuario);
}

// Without the ATIVO column, the user is warned to update the database and the login proceeds.
TEST_F(SenhaIniTest, WithoutTheActiveColumnTheUserIsToldToUpdateAndLogsIn) {
    executa({"ALTER TABLE CADUSUA DROP ATIVO"});
    SenhaIni& senha = abre();
    entra("CARLOS", "CARLOS");
    ASSERT_FALSE(prompts_.shown().empty());
    EXPECT_EQ(prompts_.shown()[0],
              message(app::Icon::Information, "Informação! ",
                      "Atualize a base de dados!\rO campo ativo do cadastro de usuários não foi criado!"));
    EXPECT_TRUE(senha.logado());
}

// While ATUALIZANDO_BD is 1, an ordinary login is refused with the machine named in
// MAQUINA_ATLZ_BD, and the program ends with no user in the session. The tutor account gets in on
// a new window and resets the flag to integer 0, which the test reads back through a separate
// connection.
TEST_F(SenhaIniTest, WhileTheDatabaseIsBeingUpdatedOnlyTutorGetsInAndClearsTheFlag) {
    executa({"UPDATE PARADIV SET CAMPOINTEGER = 1 WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'",
             "UPDATE PARADIV SET CAMPOSTRING = 'CAIXA-03' WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD'"});
    SenhaIni& senha = abre();
    entra("JOANA", "JOANA1");
    EXPECT_EQ(textosMostrados(),
              (std::vector<std::string>{
                  "Existe um processo de atualização de base de dados em andamento sendo "
                  "realizado pela máquina \"CAIXA-03\".\rPor segurança, o acesso ao sistema "
                  "não é permitido durante o processo.\rAguarde um momento e tente novamente."}));
    EXPECT_EQ(encerramentos_, 1);
    EXPECT_FALSE(senha.logado());
    EXPECT_THROW(sessao_.getUsuarioLogado(), Erro);

    // TUTOR, on a window of its own
    encerramentos_ = 0;
    prompts_.clear();
    abre();
    entra("TUTOR", "TUTOR123");
    EXPECT_TRUE(senha_->logado());
    EXPECT_EQ(encerramentos_, 0);
    EXPECT_FALSE(tela_.tempoOcioso) << "TUTOR's idle time is 0: never locked";
    auto leitura = negocio_.banco().connect();
    db::Query q(*leitura);
    q.setSql("SELECT TIPO, CAMPOINTEGER, CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'");
    q.open();
    EXPECT_EQ(q.field("TIPO").asString(), "I");
    EXPECT_EQ(q.field("CAMPOINTEGER").asInt(), 0);
}

// Each of the four MvGeral triggers, made inactive in turn, ends the program while the window
// opens. Each one is reactivated at the end of its iteration, so exactly one is off per case, and
// a final open with all active ends nothing.
TEST_F(SenhaIniTest, EachMvGeralTriggerInactiveEndsTheProgramAtActivation) {
    for (const std::string trigger : {"MVGERAL_AD0", "MVGERAL_AI0", "MVGERAL_AU0", "MVGERAL_BI0"}) {
        executa({"ALTER TRIGGER " + trigger + " INACTIVE"});
        encerramentos_ = 0;
        prompts_.clear();
        abre();
        EXPECT_EQ(encerramentos_, 1) << trigger;
        EXPECT_TRUE(senha_->encerrado()) << trigger;
        EXPECT_EQ(textosMostrados(), (std::vector<std::string>{
                                         "Atenção!!! Os triggers da MvGeral estão desativados ou não foram "
                                         "criados.\rO sistema só poderá ser utilizado quando esses triggers "
                                         "estiverem criados e ativados. Chamar suporte!"}))
            << trigger;
        executa({"ALTER TRIGGER " + trigger + " ACTIVE"});
    }
    encerramentos_ = 0;
    abre();
    EXPECT_EQ(encerramentos_, 0);
}

// Parameterised over the four trigger names, for dropped rather than inactive triggers.
class SemTrigger : public LoginDeTeste, public ::testing::WithParamInterface<std::string> {};

TEST_P(SemTrigger, AMissingMvGeralTriggerEndsTheProgramAtActivation) {
    testsupport::Gravador gravador(*conexao_);
    executa({"DROP TRIGGER " + GetParam()});
    abre();
    EXPECT_EQ(encerramentos_, 1);
    // The inactive-trigger count query runs exactly once even when the trigger is dropped
    // altogether.
    EXPECT_EQ(gravador.quantos("select    count(T.RDB$TRIGGER_NAME) as QuantTrigDesat\r\n"
                               "from      RDB$TRIGGERS T\r\n"
                               "where     (T.RDB$TRIGGER_NAME IN "
                               "('MVGERAL_AD0','MVGERAL_AI0','MVGERAL_AU0','MVGERAL_BI0'))\r\n"
                               "and       (T.RDB$TRIGGER_INACTIVE = 1)"),
              1u);
}

INSTANTIATE_TEST_SUITE_P(MvGeral, SemTrigger,
                         ::testing::Values("MVGERAL_AD0", "MVGERAL_AI0", "MVGERAL_AU0", "MVGERAL_BI0"));

// A local Firebird version that differs from the server's ends the program at login. This happens
// before compaction and before any other statement: the recorder holds only the two version
// statements, the engine query first.
TEST_F(SenhaIniTest, AFirebirdThatDoesNotMatchEndsTheProgramBeforeAnyCheck) {
    versaoLocal_ = "2.5.9.27139";
    SenhaIni& senha = abre();
    testsupport::Gravador gravador(*conexao_);
    entra("JOANA", "JOANA1");
    EXPECT_EQ(encerramentos_, 1);
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_THAT(prompts_.shown()[0].text, HasSubstr("incompatível com o Firebird instalado no servidor!"));
    EXPECT_FALSE(senha.logado());
    EXPECT_EQ(compactacoes_, 0);
    EXPECT_EQ(gravador.textos()[0],
              "select rdb$get_context('SYSTEM', 'ENGINE_VERSION') as VERSION from rdb$database");
    EXPECT_EQ(gravador.textos().size(), 2u) << "nothing after the two version statements";
}

// A stored password not in the encoded form makes BtOkClick throw an Erro naming the user. It is
// not counted as a failure, OK stays enabled, and compaction has already run. Another user can
// still log in afterwards.
TEST_F(SenhaIniTest, AStoredPasswordNotInItsFormStopsWithAClearErrorAndTheWindowStaysUsable) {
    executa({"UPDATE CADUSUA SET SENHA = 'JOANA1' WHERE USUARIO = 'JOANA'"});
    SenhaIni& senha = abre();
    senha.campos().Usuario.texto = "JOANA";
    senha.campos().Senha.texto = "JOANA1";
    senha.campos().CodEmpresa.texto = "01";
    try {
        senha.BtOkClick();
        FAIL() << "no error";
    } catch (const Erro& e) {
        EXPECT_THAT(e.what(), HasSubstr("A senha gravada do usuário \"JOANA\" não está no formato esperado"));
    }
    EXPECT_TRUE(senha.campos().BtOk.habilitado);
    EXPECT_EQ(senha.tentativas(), 0);
    EXPECT_FALSE(senha.logado());
    EXPECT_EQ(compactacoes_, 1);
    // another user still logs in
    entra("MARCOS", "MARCOS22", "02");
    EXPECT_TRUE(senha.logado());
}

// Without ACESSOMODULO, reading the user's access fails. The prompt gives the reason, the window
// stays visible and usable, no statement is written and no ERP component is called.
TEST_F(SenhaIniTest, WithoutAcessoModuloTheLoginSaysWhyAndWritesNothing) {
    executa({"DROP TABLE ACESSOMODULO"});
    SenhaIni& senha = abre();
    testsupport::Gravador gravador(*conexao_);
    entra("JOANA", "JOANA1");
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_THAT(prompts_.shown()[0].text,
                HasSubstr("Foram identificados problemas ao iniciar o sistema.\rProblema: "
                          "Falha ao buscar o acesso do usuário \"JOANA\""));
    EXPECT_FALSE(senha.logado());
    EXPECT_FALSE(tela_.escondida);
    EXPECT_TRUE(senha.campos().BtOk.habilitado && senha.campos().Usuario.habilitado);
    EXPECT_TRUE(gravador.comandos().empty()) << gravador.comandos().front();
    EXPECT_TRUE(periferia_.chamadas.empty());
}

// Dropping ENDERECO makes the branch check fail after the levels step had closed the fields. The
// window must come back enabled, with its keyPreview and login caption, and the date field stays
// closed for a user without date permission.
TEST_F(SenhaIniTest, ALoginThatFailsAfterTheLevelsGivesTheWindowBackAsItWas) {
    // the branch check reads the address after the levels closed the fields
    executa({"ALTER TABLE FILIAIS DROP ENDERECO"});
    SenhaIni& senha = abre();
    entra("JOANA", "JOANA1");
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_THAT(prompts_.shown()[0].text, HasSubstr("Foram identificados problemas ao iniciar o sistema."));
    EXPECT_FALSE(senha.logado());
    EXPECT_FALSE(tela_.escondida);
    const auto& c = senha.campos();
    EXPECT_TRUE(c.Usuario.habilitado && c.Senha.habilitado && c.CodEmpresa.habilitado && c.BtOk.habilitado &&
                c.BtCancelar.habilitado);
    EXPECT_FALSE(c.DataMov.habilitado) << "JOANA may not change the date";
    EXPECT_TRUE(c.keyPreview);
    EXPECT_EQ(tela_.caption(), "Senha Inicial");
    EXPECT_TRUE(periferia_.chamadas.empty());
}

// Without PARACXA the user is warned to update the database, the login completes, and no Insert or
// Update is issued, compared with whitespace ignored.
TEST_F(SenhaIniTest, WithoutParaCxaTheLoginWarnsAndGoesOnWithoutWritingAPeriod) {
    executa({"DROP TABLE PARACXA"});
    SenhaIni& senha = abre();
    testsupport::Gravador gravador(*conexao_);
    entra("JOANA", "JOANA1");
    EXPECT_EQ(textosMostrados(),
              (std::vector<std::string>{"Atenção!!! Executar a atualização da base de dados."}));
    EXPECT_TRUE(senha.logado());
    EXPECT_TRUE(
        gravador.comecandoCom({"Insert", "Update"}, testsupport::Gravador::Brancos::Ignorados).empty());
}

// The existence of PALTERA_CONTEXTO is checked once on the main connection. The procedure itself
// runs on the alias connection bde_, with the user, the branch and a description carrying the
// version.
TEST_F(SenhaIniTest, TheDatabaseContextIsSetThroughTheAliasDatabase) {
    testsupport::Gravador bde(bde_.connection());
    testsupport::Gravador principal(*conexao_);
    abre();
    entra("JOANA", "JOANA1");
    EXPECT_EQ(principal.quantos("select count(*) as existe\r\n  from rdb$procedures\r\n"
                                " where upper(rdb$procedure_name) = 'PALTERA_CONTEXTO'"),
              1u);
    EXPECT_EQ(bde.textos(), (std::vector<std::string>{
                                " execute procedure PALTERA_CONTEXTO('JOANA','01','Integração Web OffLine "
                                "Servidor - v.29.07dd0(RL)')"}));
}

// No aliases.ini beside the executable (or no alias in it): the context is set on the main
// connection's database, opened as the main connection is.
TEST_F(SenhaIniTest, WithoutTheAliasTheContextIsSetOnTheMainConnectionsDatabase) {
    // With aliases.ini removed, bde_ falls back to the main connection's parameters set on the
    // next line.
    std::filesystem::remove(negocio_.pasta() / "aliases.ini");
    bde_.setMainConnection(conexao_->params());
    testsupport::Gravador bde(bde_.connection());
    abre();
    entra("JOANA", "JOANA1");
    EXPECT_TRUE(senha_->logado());
    EXPECT_TRUE(bde_.openedMainDatabase());
    EXPECT_EQ(bde.textos(), (std::vector<std::string>{
                                " execute procedure PALTERA_CONTEXTO('JOANA','01','Integração Web OffLine "
                                "Servidor - v.29.07dd0(RL)')"}));
}

// An alias pointing at a missing database file fails with a Portuguese message naming the alias
// and the path, followed by the database's own cause.
TEST_F(SenhaIniTest, AnAliasDatabaseThatCannotOpenIsToldInPortugueseWithTheDatabasesCause) {
    negocio_.pasta().escreve("aliases.ini", "[Quorvan]\nSERVER NAME=" +
                                                (negocio_.pasta() / "nao-existe.fdb").string() + "\n");
    bde_.setMainConnection(conexao_->params());
    abre();
    try {
        entra("JOANA", "JOANA1");
        FAIL() << "the alias database opened";
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        EXPECT_THAT(texto, ::testing::StartsWith("Não foi possível abrir o banco de dados do alias Quorvan (" +
                                                 (negocio_.pasta() / "nao-existe.fdb").string() + ").\r\n"));
        EXPECT_THAT(texto, ::testing::HasSubstr("Banco de dados inacessível."));
    }
}

// When the procedure is absent, the alias connection is never opened and nothing is sent through
// it.
TEST_F(SenhaIniTest, WithoutTheContextProcedureNothingRunsThroughTheAliasDatabase) {
    executa({"DROP PROCEDURE PALTERA_CONTEXTO"});
    testsupport::Gravador bde(bde_.connection());
    abre();
    entra("JOANA", "JOANA1");
    EXPECT_TRUE(senha_->logado());
    EXPECT_TRUE(bde.textos().empty());
    EXPECT_FALSE(bde_.connected());
}

// The first item under the first entry of the personal menu is its editor. Clicking it shows only
// the informational MensagemEditorMeuMenu.
TEST_F(SenhaIniTest, ThePersonalMenuEditorSaysItBelongsToTheERP) {
    abre();
    entra("JOANA", "JOANA1");
    prompts_.clear();
    menu_->filhoDeTeste(0).filhoDeTeste(0).clica();
    EXPECT_EQ(prompts_.shown(), (std::vector<testsupport::Shown>{message(app::Icon::Information, "Informação",
                                                                         SenhaIni::MensagemEditorMeuMenu)}));
}

// The address comes from the PARADIV parameter row. Once that row is deleted the same window
// returns EnderecoRequisitosPadrao, so the parameter is read on each call.
TEST_F(SenhaIniTest, TheTechnicalRequirementsAddressComesFromTheParametersOrTheDefault) {
    SenhaIni& senha = abre();
    EXPECT_EQ(senha.EnderecoRequisitosTecnicos(), "https://suporte.example.com.br/requisitos-tecnicos.pdf");
    executa({"DELETE FROM PARADIV WHERE ID_DESCRICAO = 'LINKINFORMACOESQUORVAN'"});
    EXPECT_EQ(senha.EnderecoRequisitosTecnicos(), SenhaIni::EnderecoRequisitosPadrao);
}

// ---- password change entry point ----

TEST_F(SenhaIniTest, ThePasswordChangeOpensOnlyForTheRightPasswordAndNeverForTutor) {
    // Image1Click opens the password change only after a correct password. The tutor account is
    // refused silently with focus on the user. A wrong password shows a message but, unlike a
    // login, is not counted.
    SenhaIni& senha = abre();
    senha.campos().Usuario.texto = "TUTOR";
    senha.campos().Senha.texto = "TUTOR123";
    EXPECT_FALSE(senha.Image1Click());
    EXPECT_EQ(senha.campos().foco, Campo::Usuario);
    senha.campos().Usuario.texto = "JOANA";
    senha.campos().Senha.texto = "ERRADA";
    EXPECT_FALSE(senha.Image1Click());
    EXPECT_EQ(textosMostrados(), (std::vector<std::string>{"Senha inválida!"}));
    EXPECT_EQ(senha.tentativas(), 0);
    senha.campos().Senha.texto = "JOANA1";
    EXPECT_TRUE(senha.Image1Click());
    EXPECT_EQ(senha.usuario(), "JOANA");
    // SenhaAlterada puts the new password into the field and returns focus to the user.
    senha.SenhaAlterada("NOVA1");
    EXPECT_EQ(senha.campos().Senha.texto, "NOVA1");
    EXPECT_EQ(senha.campos().foco, Campo::Usuario);
}

// ---- fingerprint entry points ----

TEST_F(SenhaIniTest, NoReaderStartsWithoutAKnownModelOrADriver) {
    // The empty model and unknown models such as "2" and "X" start no reader and never reach the
    // factory, which modelosPedidos_ shows empty.
    for (const std::string modelo : {"", "2", "X"}) {
        executa({"UPDATE PARACAD SET MODELOLEITORDIGITAL = '" + modelo + "'"});
        leitor_ = std::make_unique<LeitorFalso>();
        abre();
        EXPECT_FALSE(senha_->temLeitor()) << modelo;
        EXPECT_FALSE(senha_->campos().BtReativarLeitor.visivel) << modelo;
    }
    EXPECT_TRUE(modelosPedidos_.empty());
    // a model with no driver on this machine: none, silently
    executa({"UPDATE PARACAD SET MODELOLEITORDIGITAL = ' 0 '"});
    leitor_.reset();
    abre();
    EXPECT_EQ(modelosPedidos_, (std::vector<std::string>{"0"}));
    EXPECT_FALSE(senha_->temLeitor());
    EXPECT_FALSE(senha_->campos().BtReativarLeitor.visivel);
    EXPECT_TRUE(prompts_.shown().empty());
}

TEST_F(SenhaIniTest, TheConsolesOwnReaderFactoryHasNoDriver) {
    // The console's own factory throws for both known models.
    EXPECT_THROW(criaLeitorDigital("0"), std::exception);
    EXPECT_THROW(criaLeitorDigital("1"), std::exception);
}

class LeitorTest : public LoginDeTeste {
protected:
    // Sets the model to '1' and installs the fake reader. The reference is taken before abre so it
    // stays usable whatever abre does with leitor_.
    LeitorFalso& abreComLeitor() {
        executa({"UPDATE PARACAD SET MODELOLEITORDIGITAL = '1'"});
        leitor_ = std::make_unique<LeitorFalso>();
        LeitorFalso& leitor = *leitor_;
        abre();
        return leitor;
    }
};

// Only users with all three fingerprints are loaded, here a single one, with the password as
// stored. The load query runs once. Showing the window again after a lock does not ask for a
// second reader, and FormClose stops it once.
TEST_F(LeitorTest, AStartedReaderHasTheFingerprintUsersAndItsButton) {
    testsupport::Gravador gravador(*conexao_);
    LeitorFalso& leitor = abreComLeitor();
    EXPECT_EQ(modelosPedidos_, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(senha_->campos().BtReativarLeitor.visivel);
    ASSERT_EQ(leitor.carregados.size(), 1u);
    EXPECT_EQ(leitor.carregados[0].Usuario, "MARCOS");
    EXPECT_EQ(leitor.carregados[0].Senha, "050050083079067082065077");
    EXPECT_EQ(gravador.quantos(
                  " Select Usuario, Senha,                     Digital1, Digital2,Digital3   From "
                  "CadUsua                       Where Digital1 <> \"\"                  And Digital2 "
                  "<> \"\"                  And Digital3 <> \"\"                Order By Usuario       "
                  "            "),
              1u);
    // shown again (after a lock), the reader is not made twice
    mostra();
    EXPECT_EQ(modelosPedidos_.size(), 1u);
    EXPECT_TRUE(senha_->campos().BtReativarLeitor.visivel);
    senha_->FormClose();
    EXPECT_EQ(leitor.paradas, 1);
}

TEST_F(LeitorTest, ARecognisedFingerLogsTheUserInAndAnUnknownOneNobody) {
    // Giving the ordinary user fingerprints makes two users load. An unrecognised read,
    // le(nullopt), is refused with a message.
    executa({"UPDATE CADUSUA SET DIGITAL1 = 'a', DIGITAL2 = 'b', DIGITAL3 = 'c' WHERE USUARIO = 'JOANA'"});
    LeitorFalso& leitor = abreComLeitor();
    ASSERT_EQ(leitor.carregados.size(), 2u);
    leitor.le(std::nullopt);
    EXPECT_EQ(textosMostrados(), (std::vector<std::string>{"Permissão não concedida."}));
    EXPECT_FALSE(senha_->logado());
    prompts_.clear();
    senha_->campos().CodEmpresa.texto = "02";
    leitor.le("MARCOS");
    EXPECT_TRUE(senha_->logado());
    EXPECT_EQ(valores_.UsuarioLogin, "MARCOS");

    // while locked, only the same user's finger comes back in
    senha_->TempoOcioso1Ocioso(false);
    mostra();
    prompts_.clear();
    leitor.le("JOANA");
    EXPECT_EQ(textosMostrados(), (std::vector<std::string>{"Permissão não concedida."}));
    EXPECT_FALSE(senha_->logado());
    EXPECT_EQ(senha_->campos().Usuario.texto, "MARCOS");
    leitor.le("MARCOS");
    EXPECT_TRUE(senha_->logado());
    EXPECT_EQ(valores_.UsuarioLogin, "MARCOS");
}

// A fingerprint login whose stored password is not encoded fails with the user named, as at the OK
// button, and is not counted.
TEST_F(LeitorTest, AFingerprintUserWhoseStoredPasswordIsNotInItsFormIsNamedAndNotCounted) {
    executa({"UPDATE CADUSUA SET SENHA = 'MARCOS22' WHERE USUARIO = 'MARCOS'"});
    LeitorFalso& leitor = abreComLeitor();
    senha_->campos().CodEmpresa.texto = "02";
    EXPECT_THAT(falhaDe([&] { leitor.le("MARCOS"); }),
                HasSubstr("A senha gravada do usuário \"MARCOS\" não está no formato esperado"));
    EXPECT_FALSE(senha_->logado());
    EXPECT_EQ(senha_->tentativas(), 0);
}

// The restart reports success, and the reader's start count reaches 2: one at opening, one at
// restart. A failed restart reports it, leaves the button enabled, hides the waiting label and
// puts focus on the user.
TEST_F(LeitorTest, RestartingTheReaderSaysHowItWent) {
    LeitorFalso& leitor = abreComLeitor();
    senha_->BtReativarLeitorClick();
    EXPECT_EQ(textosMostrados(), (std::vector<std::string>{"Reativação feita com sucesso."}));
    EXPECT_EQ(leitor.inicios, 2);
    leitor.reiniciaComSucesso = false;
    prompts_.clear();
    senha_->BtReativarLeitorClick();
    EXPECT_EQ(textosMostrados(),
              (std::vector<std::string>{"Reativação não realizada.\rVerifique se o leitor está "
                                        "instalado corretamente."}));
    EXPECT_TRUE(senha_->campos().BtReativarLeitor.habilitado);
    EXPECT_FALSE(senha_->campos().LbAguardaLeitor.visivel);
    EXPECT_EQ(senha_->campos().foco, SenhaIni::Campo::Usuario);
}

// With no reader configured, the restart button only explains that there is none.
TEST_F(LoginDeTeste, RestartingWithoutAReaderSaysThereIsNone) {
    abre();
    senha_->BtReativarLeitorClick();
    EXPECT_EQ(textosMostrados(),
              (std::vector<std::string>{"Não foi encontrado leitor biométrico para ativar.\r"
                                        "Verifique se o leitor está instalado corretamente e "
                                        "reinicie o sistema."}));
}

// A start failure is shown with the device's reason. The reader is dropped and its button hidden.
TEST_F(LoginDeTeste, AReaderThatFailsToStartIsReportedAndDropped) {
    executa({"UPDATE PARACAD SET MODELOLEITORDIGITAL = '0'"});
    leitor_ = std::make_unique<LeitorFalso>();
    leitor_->falhaAoIniciar = true;
    abre();
    EXPECT_EQ(
        textosMostrados(),
        (std::vector<std::string>{"Problemas ao iniciar leitor biométrico.\rMotivo: dispositivo ocupado"}));
    EXPECT_FALSE(senha_->temLeitor());
    EXPECT_FALSE(senha_->campos().BtReativarLeitor.visivel);
}

} // namespace
} // namespace login::teste
