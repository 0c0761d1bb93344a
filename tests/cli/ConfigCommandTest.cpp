/*
 * Exercises cli::runConfigSet and cli::runConfigShow on a test database whose caminho.ini sits in
 * a BesideExecutable folder. Most options become PARAWEB columns, while the log switch goes into
 * caminho.ini. The tests check that a refused value leaves both of them untouched, that a save the
 * database rejects leaves the INI untouched, and that show's closing work counts toward its exit
 * code. Fixture fields are built in declaration order: the folder, then the database, then the
 * connection that every helper uses.
 */
#include "cli/ConfigCommand.h"

#include "base/CaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "db/Query.h"
#include "support/BesideExecutable.h"
#include "support/ItensEntregues.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ConfigCommand : public ::testing::Test {
protected:
    ConfigCommand() {
        // The INI points at this fixture's own database and must exist before any command runs,
        // because the log keys are later read back from it.
        base::gravarCaminhoIni(pasta / "caminho.ini", {banco.path().string(), "SYSDBA", "masterkey"});
    }
    // valor runs a single-value query and returns the result as text, so columns of any type
    // compare as strings.
    std::string valor(const std::string& sql) { return db::asString(cn.scalar(sql)); }

    testsupport::BesideExecutable pasta;
    testsupport::TestDatabase banco;
    // conexao is declared after banco so the database exists when connect() runs. cn refers into
    // conexao and must not be used after conexao.reset().
    std::unique_ptr<db::Connection> conexao = banco.connect();
    db::Connection& cn = *conexao;
    std::ostringstream out, err;
};

TEST_F(ConfigCommand, SetAppliesTheOptionsThroughOksSequenceAndShowPrintsThem) {
    cli::ConfigSetOptions o;
    o.itens = "25";
    o.fila = "120";
    o.emailCliente = "ti@cliente.com";
    o.remetente = "erros@cliente.com";
    o.smtp = "smtp.cliente.com";
    o.porta = "587";
    o.ssl = true;
    o.usuario = "erros@cliente.com";
    o.senha = "s3gr3do";
    o.suporte = true;
    o.emailSuporte = "suporte@exemplo.com.br";
    o.todasFiliais = true;
    o.logCompleto = "s";
    ASSERT_EQ(cli::runConfigSet(cn, o, out, err), 0) << err.str();
    const std::string gravados =
        "SELECT NROREGSINC, QTDREGISTROSFILA, EMAILERROCLIENTE, REMETENTE, HOSTEMAIL, "
        "PORTAEMAIL, USASSL, USUARIOEMAIL, ENVIAEMAILSUPORTE, EMAILERRO, "
        "CADASTROFILIAISCENTRALIZADOR FROM PARAWEB";
    // linha joins the first row's columns in the order of the SELECT above, each followed by "|".
    // Booleans print as 1 or 0: ssl, suporte and todasFiliais set to true give USASSL,
    // ENVIAEMAILSUPORTE and CADASTROFILIAISCENTRALIZADOR the value 1.
    const auto linha = [&] {
        db::Query q(cn);
        q.setSql(gravados);
        q.open();
        std::string texto;
        for (int i = 0; i < q.fieldCount(); ++i)
            texto += q.field(i).asString() + "|";
        return texto;
    };
    EXPECT_EQ(linha(), "25|120|ti@cliente.com|erros@cliente.com|smtp.cliente.com|587|1|erros@cliente.com|1|"
                       "suporte@exemplo.com.br|1|");
    // The password is stored encoded with base::Codifica rather than as given; the 7 here equals
    // the password's length.
    EXPECT_EQ(valor("SELECT SENHAEMAIL FROM PARAWEB"), base::Codifica("s3gr3do", 7));
    // The lower-case "s" given for logCompleto lands upper-case in caminho.ini, not in PARAWEB.
    EXPECT_EQ(base::IniFile(pasta.caminhoIni()).readString("LOGCOMPLETO", "Ativo"), "S");

    // Only what is given changes.
    cli::ConfigSetOptions so;
    // A fresh options object leaves every other option empty. Only USASSL and
    // CADASTROFILIAISCENTRALIZADOR change to 0, every other column keeps its value, and
    // LOGCOMPLETO stays S.
    so.ssl = false;
    so.todasFiliais = false;
    ASSERT_EQ(cli::runConfigSet(cn, so, out, err), 0) << err.str();
    EXPECT_EQ(linha(), "25|120|ti@cliente.com|erros@cliente.com|smtp.cliente.com|587|0|erros@cliente.com|1|"
                       "suporte@exemplo.com.br|0|");
    EXPECT_EQ(base::IniFile(pasta.caminhoIni()).readString("LOGCOMPLETO", "Ativo"), "S");

    std::ostringstream mostra;
    ASSERT_EQ(cli::runConfigShow(cn, mostra, err), 0) << err.str();
    const auto texto = mostra.str();
    EXPECT_THAT(texto, HasSubstr("Itens sincronizados por vez: 25\n"));
    EXPECT_THAT(texto, HasSubstr("Email cliente: ti@cliente.com\n"));
    EXPECT_THAT(texto, HasSubstr("Autenticado: S\n"));
    // show reports only whether a password is set, never its value.
    EXPECT_THAT(texto, HasSubstr("Senha: definida\n"));
    EXPECT_THAT(texto, Not(HasSubstr("s3gr3do")));
    EXPECT_THAT(texto, HasSubstr("  [ ] FINANCEIRO\n"));
}

TEST_F(ConfigCommand, AFailingCheckPrintsItsWarningAndSavesNothing) {
    cli::ConfigSetOptions o;
    o.itens = "44";
    o.emailCliente = "ti@cliente.com;";
    // The trailing semicolon makes the address invalid, so the whole save is refused and the 44
    // given for itens is not written either.
    EXPECT_EQ(cli::runConfigSet(cn, o, out, err), 1);
    EXPECT_EQ(err.str(), "O email de cliente: \"\" informado é inválido.\n");
    EXPECT_NE(valor("SELECT COALESCE(NROREGSINC, 0) FROM PARAWEB"), "44");

    // A user name turns authentication on, and then the password is required.
    std::ostringstream err2;
    cli::ConfigSetOptions u;
    // A user name is given with no password at all.
    u.usuario = "alguem@cliente.com";
    EXPECT_EQ(cli::runConfigSet(cn, u, out, err2), 1);
    EXPECT_EQ(err2.str(), "Senha para envio de e-mail não pode ficar em branco.\n");
}

// A value its field cannot hold is refused, naming the option, the value and what is allowed,
// before the window opens: nothing of it reaches the database or caminho.ini, and the errors of
// INTEGERRO that OK would empty stay.
TEST_F(ConfigCommand, ValuesTheFieldsCannotHoldAreRefusedBeforeAnythingIsWritten) {
    // show runs once before the snapshot, so the work any command does when the window opens is
    // not mistaken for a change made by a refused set.
    ASSERT_EQ(cli::runConfigShow(cn, out, err), 0) << err.str();
    // This INTEGERRO row must survive each refusal, which shows that validation stops the save
    // before the step that empties this table.
    cn.execute("INSERT INTO INTEGERRO (CODEMPRESA, IDINTEGERRO, MSGERRO, MAQUINAECF) VALUES ('01', 1, 'x', '0001')");
    // parametros concatenates every column of every PARAWEB row, plus the INTEGERRO and
    // MVINTEGGERAL counts, so a write anywhere among them changes the string.
    const auto parametros = [&] {
        db::Query q(cn);
        q.setSql("SELECT * FROM PARAWEB");
        std::string texto;
        for (q.open(); !q.eof(); q.next())
            for (int i = 0; i < q.fieldCount(); ++i)
                texto += q.field(i).asString() + "|";
        return texto + valor("SELECT COUNT(*) FROM INTEGERRO") + "|" + valor("SELECT COUNT(*) FROM MVINTEGGERAL");
    };
    const auto antes = parametros();
    const auto ini = testsupport::readFile(pasta.caminhoIni());
    // 101 characters is one past the 100 limit; with "@x.com" appended, the remetente value is 101
    // + 6 = 107 characters, as its message says.
    const std::string longo(101, 'a');
    struct Caso {
        // A pointer to member lets one loop set a different option for each case.
        std::optional<std::string> cli::ConfigSetOptions::*opcao;
        std::string valor;
        std::string motivo;
    };
    // Ranges under test: itens and fila 0 to 999, porta 1 to 65535, senha at most 50 characters,
    // the e-mail fields at most 100, and only Windows-1252 characters. Text after a number, and
    // numbers too large for an int, get the same out-of-range message.
    const Caso casos[] = {
        {&cli::ConfigSetOptions::itens, "-5", "Valor inválido para --itens: \"-5\". Informe um número inteiro de 0 a 999."},
        {&cli::ConfigSetOptions::itens, "1; DROP TABLE PARAWEB", "Valor inválido para --itens: \"1; DROP TABLE PARAWEB\". Informe um número inteiro de 0 a 999."},
        {&cli::ConfigSetOptions::itens, "99999999999", "Valor inválido para --itens: \"99999999999\". Informe um número inteiro de 0 a 999."},
        {&cli::ConfigSetOptions::fila, "12345678901234567890", "Valor inválido para --fila: \"12345678901234567890\". Informe um número inteiro de 0 a 999."},
        {&cli::ConfigSetOptions::porta, "70000", "Valor inválido para --porta: \"70000\". Informe um número inteiro de 1 a 65535."},
        {&cli::ConfigSetOptions::porta, "0", "Valor inválido para --porta: \"0\". Informe um número inteiro de 1 a 65535."},
        {&cli::ConfigSetOptions::logCompleto, "X", "Valor inválido para --log-completo: \"X\". Informe S ou N."},
        {&cli::ConfigSetOptions::remetente, longo + "@x.com", "Valor longo demais para --remetente: 107 caracteres; o limite é 100."},
        {&cli::ConfigSetOptions::smtp, "smtp😀.com", "Valor inválido para --smtp \"smtp😀.com\": só são aceitos caracteres do Windows-1252"},
        {&cli::ConfigSetOptions::emailCliente, "ti@客户.com", "Valor inválido para --email-cliente \"ti@客户.com\": só são aceitos"},
        {&cli::ConfigSetOptions::senha, std::string(51, 's'), "Valor longo demais para --senha: 51 caracteres; o limite é 50."},
        {&cli::ConfigSetOptions::senha, "s3nh@😀", "Valor inválido para --senha: só são aceitos caracteres do Windows-1252"},
        {&cli::ConfigSetOptions::usuario, longo, "Valor longo demais para --usuario: 101 caracteres; o limite é 100."},
        {&cli::ConfigSetOptions::emailSuporte, longo, "Valor longo demais para --email-suporte: 101 caracteres; o limite é 100."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        cli::ConfigSetOptions o;
        o.*caso.opcao = caso.valor;
        o.logCompleto = o.logCompleto.value_or("S"); // refused with the rest, not written half
        std::ostringstream saida, erro;
        EXPECT_EQ(cli::runConfigSet(cn, o, saida, erro), 1);
        // StartsWith is used because the Windows-1252 messages continue past the part listed in
        // the case.
        EXPECT_THAT(erro.str(), ::testing::StartsWith(caso.motivo));
        EXPECT_THAT(erro.str(), ::testing::EndsWith("\nNada foi gravado.\n"));
        EXPECT_EQ(saida.str(), "");
        EXPECT_EQ(parametros(), antes);
        EXPECT_EQ(testsupport::readFile(pasta.caminhoIni()), ini);
    }
}

// The log keys go into caminho.ini only once the database took the rest.
TEST_F(ConfigCommand, ASaveTheDatabaseRefusesLeavesCaminhoIniAsItWas) {
    ASSERT_EQ(cli::runConfigShow(cn, out, err), 0) << err.str();
    const auto ini = testsupport::readFile(pasta.caminhoIni());
    // The check constraint makes the database reject exactly this host, so the save passes
    // validation but fails when written.
    cn.execute("ALTER TABLE PARAWEB ADD CONSTRAINT CK_TESTE CHECK (HOSTEMAIL <> 'recusado.com')");
    cli::ConfigSetOptions o;
    o.logCompleto = "S";
    o.smtp = "recusado.com";
    EXPECT_EQ(cli::runConfigSet(cn, o, out, err), 1);
    // The database's own error text, which names the constraint, reaches the error stream.
    EXPECT_THAT(err.str(), HasSubstr("CK_TESTE"));
    EXPECT_EQ(testsupport::readFile(pasta.caminhoIni()), ini);
}

// The window's closing work (the DATASINC fill the opening left due) counts for the exit code.
TEST_F(ConfigCommand, AClosingFillThatFailsEndsTheCommandInAnErrorAndTheNextOneDoesIt) {
    // A row the fill's update cannot rewrite: the check was added after the row.
    cn.execute(
        "UPDATE TRANSFESTOQUE SET STATUS = 'X' WHERE DOCUMENTO = (SELECT MIN(DOCUMENTO) FROM TRANSFESTOQUE)");
    cn.execute("ALTER TABLE TRANSFESTOQUE ADD CONSTRAINT CK_TESTE CHECK (STATUS <> 'X')");
    // show still prints its report, but the failed fill turns the exit code into 1 and leaves rows
    // with DATASINC NULL.
    EXPECT_EQ(cli::runConfigShow(cn, out, err), 1);
    EXPECT_THAT(err.str(), HasSubstr("Erro ao atualizar datasinc na tabela transfestoque. Motivo : "));
    EXPECT_THAT(out.str(), HasSubstr("Itens sincronizados por vez: "));
    EXPECT_NE(valor("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL"), "0");

    // Once the constraint is dropped, the next show completes the outstanding fill and exits 0.
    cn.execute("ALTER TABLE TRANSFESTOQUE DROP CONSTRAINT CK_TESTE");
    std::ostringstream out2, err2;
    EXPECT_EQ(cli::runConfigShow(cn, out2, err2), 0) << err2.str();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL"), "0");
}

// The command's process ends right after it: it waits for the collection the window leaves
// running beside it, so the next reader of the change log finds nothing of the purge to clean.
TEST_F(ConfigCommand, ShowEndsOnlyOnceThePurgedVersionsAreCollected) {
    ASSERT_EQ(cli::runConfigShow(cn, out, err), 0) << err.str();
    // Enough that the collection outlasts the rest of the command.
    testsupport::insereItensEntregues(cn, 20000);
    ASSERT_EQ(cli::runConfigShow(cn, out, err), 0) << err.str();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MVINTEGGERAL WHERE ORDEM >= 1000000"), "0");
    // The connection is closed first, so versoesMortasAoLer reads the database alone. Fewer than
    // 20 dead versions means the collection had ended before show returned.
    conexao.reset();
    EXPECT_LT(testsupport::versoesMortasAoLer(banco), 20);
}

} // namespace
