/*
 * Exercises fbAtualizaDados, which runs an update ("A"), insert ("I") or delete ("E", "X") on a
 * table in a transaction of its own while the change capture does not record it. It also covers
 * AtivaDesativaTriggers, DefineIntegGeral, CriaTriggerGenerator, ExecutaComando and ExecutaScript.
 * For an update, the routine first switches off CLIENTE_ERP_BU, sets IntegGeral in ParaTlm inside
 * its transaction and runs the statement. It then puts the switch back as found and reactivates
 * the trigger; inserts and deletes switch no trigger. The AtualizaDados fixture watches from a
 * second connection that sees only committed state. esperaCapturaRestaurada checks after a call
 * that nothing is open, the switch reads 0 and all five CLIENTE triggers are active.
 */
#include "EsquemaTest.h"

#include "db/Error.h"
#include "db/Transacoes.h"
#include "schema/Erro.h"

#include <gmock/gmock.h>

using namespace schematest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

namespace {

// A table of the ERP with change capture and two triggers of the ERP's own (one stamps the
// city of a new customer, one the city of a changed one), and a second connection that sees
// only what was committed.
class AtualizaDados : public EsquemaTest {
protected:
    // PARATLM comes from criaParatlm, then CLIENTE with two rows and two ERP triggers, then
    // capture, giving five triggers on CLIENTE in all. The second connection is opened last.
    AtualizaDados() {
        criaParatlm();
        executa(R"(
            CREATE TABLE CLIENTE (CODIGO INTEIRO NOT NULL, NOME VARCHAR30, CIDADE VARCHAR30);
            COMMIT;
            INSERT INTO CLIENTE VALUES (1, "ANA", "RECIFE");
            INSERT INTO CLIENTE VALUES (2, "BRUNO", "NATAL");
            SET TERM ^;
            CREATE TRIGGER CLIENTE_ERP_BI FOR CLIENTE ACTIVE BEFORE INSERT POSITION 1 AS
            BEGIN IF (NEW.CIDADE IS NULL) THEN NEW.CIDADE = "NOVO"; END^
            CREATE TRIGGER CLIENTE_ERP_BU FOR CLIENTE ACTIVE BEFORE UPDATE POSITION 1 AS
            BEGIN NEW.CIDADE = "ALTERADO"; END^
            SET TERM ;^
        )");
        criaCaptura("CLIENTE");
        outra = banco.connect();
    }
    // Reads the capture switch as the second connection sees it, so cn's uncommitted writes stay
    // hidden.
    std::int64_t switchVisto() { return db::asInt(outra->scalar("SELECT INTEGGERAL FROM PARATLM")); }
    // Counts CLIENTE's active triggers as committed.
    std::int64_t triggersAtivosVistos() {
        return db::asInt(
            outra->scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'CLIENTE' "
                          "AND RDB$TRIGGER_INACTIVE = 0"));
    }
    std::vector<std::string> nomes() { return coluna("SELECT NOME FROM CLIENTE ORDER BY CODIGO"); }
    // After every call, failed or not: nothing open, capture on for everybody.
    void esperaCapturaRestaurada() {
        EXPECT_FALSE(cn.inTransaction());
        EXPECT_EQ(switchVisto(), 0);
        // Five is the two ERP triggers plus the three capture triggers CLIENTE_INC, CLIENTE_ALT
        // and CLIENTE_EXC.
        EXPECT_EQ(triggersAtivosVistos(), 5);
    }

    std::unique_ptr<db::Connection> outra;
};

TEST_F(AtualizaDados, UpdateChangesTheRowsWithoutCapture) {
    testsupport::Gravador gravador(cn);
    // For "A", the SET text and the WHERE text are placed into the UPDATE as given.
    EXPECT_TRUE(rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NOME = \"CARLA\"", "CODIGO = 2"));
    // A condition of only blanks yields no WHERE, so every row changes.
    EXPECT_TRUE(rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "CIDADE = \"OLINDA\"", "  "));
    EXPECT_THAT(gravador.comecandoCom({"UPDATE CLIENTE"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("UPDATE CLIENTE SET NOME = \"CARLA\" WHERE CODIGO = 2",
                            "UPDATE CLIENTE SET CIDADE = \"OLINDA\""));
    EXPECT_THAT(nomes(), ElementsAre("ANA", "CARLA"));
    EXPECT_THAT(coluna("SELECT DISTINCT CIDADE FROM CLIENTE"), ElementsAre("OLINDA"));
    // No capture rows come from the console's updates.
    EXPECT_EQ(capturados(), 0);
    esperaCapturaRestaurada();

    // A plain update by the test itself is still captured.
    executa("UPDATE CLIENTE SET NOME = \"ZECA\" WHERE CODIGO = 1;");
    EXPECT_EQ(capturados(), 1); // the capture itself still works
}

// The ERP keeps working while the console fills: what other connections commit meanwhile is
// captured, and a customer they insert gets its trigger's work. Only the ERP's update
// trigger is off, and only around the statement.
TEST_F(AtualizaDados, WhileTheUpdateRunsOthersKeepCapturingAndTheirInsertTriggers) {
    std::int64_t switchDurante = -1, triggersDurante = -1;
    testsupport::Gravador gravador(cn);
    // The observer fires as the UPDATE runs, before the routine commits, and reads the state
    // through the second connection.
    int observador = cn.addObserver([&](const db::StatementEvent& e) {
        if (e.sql.starts_with("UPDATE CLIENTE")) {
            switchDurante = switchVisto();
            triggersDurante = triggersAtivosVistos();
            outra->execute("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (3, 'CAIO')");
            outra->execute("DELETE FROM CLIENTE WHERE CODIGO = 3");
        }
    });
    rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NOME = \"X\"", "CODIGO < 3");
    cn.removeObserver(observador);
    // The switch the routine set still reads 0 for others, since it was written in the console's
    // uncommitted transaction.
    EXPECT_EQ(switchDurante, 0);
    // Four are active: the ERP update trigger is off, and its deactivation was already committed.
    EXPECT_EQ(triggersDurante, 4);
    EXPECT_THAT(coluna("SELECT ACAO FROM CAPTURA ORDER BY ACAO"), ElementsAre("D", "I"));
    // The cities are unchanged, because the update trigger that would write "ALTERADO" did not
    // fire.
    EXPECT_THAT(coluna("SELECT CIDADE FROM CLIENTE ORDER BY CODIGO"), ElementsAre("RECIFE", "NATAL"));
    EXPECT_THAT(nomes(), ElementsAre("X", "X"));

    // The steps in order, a run of alike statements counted once.
    std::vector<std::string> passos;
    for (const auto& texto : gravador.textos()) {
        // Keeps only switch writes, trigger toggles and the update. A statement starting "INSERT
        // INTO INTEG" would show as "memoria", and the expected list has none.
        std::string passo = texto.starts_with("Update ParaTlm")    ? texto
                            : texto.ends_with(" Inactive ")        ? texto
                            : texto.ends_with(" Active ")          ? texto
                            : texto.starts_with("UPDATE CLIENTE")  ? texto
                            : texto.starts_with("INSERT INTO INTEG") ? "memoria"
                                                                   : "";
        // Consecutive equal steps count once.
        if (!passo.empty() && (passos.empty() || passos.back() != passo))
            passos.push_back(passo);
    }
    // The order is: deactivate the trigger, set the switch, run the update, put the switch back,
    // reactivate the trigger.
    EXPECT_THAT(passos, ElementsAre(" Alter Trigger CLIENTE_ERP_BU Inactive ",
                                    "Update ParaTlm                 Set IntegGeral = 1",
                                    "UPDATE CLIENTE SET NOME = \"X\" WHERE CODIGO < 3",
                                    "Update ParaTlm                 Set IntegGeral = 0",
                                    " Alter Trigger CLIENTE_ERP_BU Active "));
    esperaCapturaRestaurada();
}

// Inserts and deletes switch no trigger: the ERP's insert trigger does its work on the
// console's rows too, and only the console's transaction skips the change log.
TEST_F(AtualizaDados, InsertsAndDeletesKeepEveryTriggerOn) {
    std::int64_t triggersDurante = -1;
    int observador = cn.addObserver([&](const db::StatementEvent& e) {
        if (e.sql.starts_with("INSERT INTO CLIENTE") || e.sql.starts_with("DELETE FROM CLIENTE")) {
            // The first reading replaces the -1 through the 99 fallback, and later readings keep
            // the minimum. So 5 means every trigger was on at every insert and delete.
            triggersDurante = std::min(triggersDurante < 0 ? 99 : triggersDurante, triggersAtivosVistos());
            // Each console statement causes one update by the other connection, two in all, each
            // captured as "U".
            outra->execute("UPDATE CLIENTE SET NOME = 'BIA' WHERE CODIGO = 1");
        }
    });
    // "I" with a plain value list becomes INSERT ... VALUES.
    rotinas.fbAtualizaDados(cn, query, "I", "CLIENTE", "CODIGO, NOME", "7, \"DORA\"");
    // "E" deletes with the given condition.
    rotinas.fbAtualizaDados(cn, query, "E", "CLIENTE", "", "CODIGO = 2");
    cn.removeObserver(observador);
    EXPECT_EQ(triggersDurante, 5);
    // CIDADE was left out, so the ERP insert trigger stamped "NOVO" on the console's row.
    EXPECT_EQ(db::asString(valor("SELECT CIDADE FROM CLIENTE WHERE CODIGO = 7")), "NOVO");
    EXPECT_THAT(coluna("SELECT ACAO FROM CAPTURA"), ElementsAre("U", "U")); // the other connection's
    esperaCapturaRestaurada();
}

// Capture an administrator suspended stays suspended, and a switch read NULL comes back NULL.
TEST_F(AtualizaDados, TheSwitchComesBackAsItWasFound) {
    // The switch is found first set to 1, then NULL.
    for (const char* achado : {"1", "NULL"}) {
        executa(std::string("UPDATE PARATLM SET INTEGGERAL = ") + achado + ";");
        testsupport::Gravador gravador(cn);
        rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NOME = \"Y\"", "");
        // After the call the switch reads as it did before, NULL included.
        EXPECT_EQ(db::asString(valor("SELECT COALESCE(CAST(INTEGGERAL AS VARCHAR(5)), 'NULL') FROM PARATLM")), achado);
        EXPECT_EQ(capturados(), 0) << achado;
        // Found set: not touched. Found NULL: set and put back.
        EXPECT_EQ(gravador.comecandoCom({"Update ParaTlm"}).size(), std::string(achado) == "1" ? 0u : 2u)
            << achado;
    }
}
// An ERP user holding a customer: the fill gives up after the lock timeout, says which
// table is held, and leaves everything as it was (the ERP's trigger on again).
TEST_F(AtualizaDados, ARowHeldElsewhereEndsTheUpdateAfterTheLockTimeoutWithNothingChanged) {
    // A separate console connection gets a lock timeout of 1.
    auto params = cn.params();
    params.lockTimeout = 1;
    db::Connection console(params);
    console.open();
    outra->startTransaction();
    // The second connection holds row 2 with an uncommitted update.
    outra->execute("UPDATE CLIENTE SET NOME = 'PRESO' WHERE CODIGO = 2");

    const auto erro = erroDe([&] { rotinas.fbAtualizaDados(console, query, "A", "CLIENTE", "NOME = \"X\"", ""); });
    // After the usual prefix, the message names the held table.
    EXPECT_THAT(erro, StartsWith("fbAtualizaDados TAB:CLIENTEExceção: A tabela CLIENTE está em uso por outra "
                                 "conexão"));
    EXPECT_FALSE(console.inTransaction());
    // Releasing the lock shows that no row was changed by the console.
    outra->rollback();
    EXPECT_THAT(nomes(), ElementsAre("ANA", "BRUNO"));
    EXPECT_EQ(capturados(), 0);
    esperaCapturaRestaurada();
}

TEST_F(AtualizaDados, InsertTakesAQueryOnlyWhenItBeginsWithUpperCaseSelect) {
    testsupport::Gravador gravador(cn);
    // A value text starting with "SELECT" becomes INSERT ... SELECT, copying rows 1 and 2 as 11
    // and 12.
    rotinas.fbAtualizaDados(cn, query, "I", "CLIENTE", "CODIGO, NOME",
                            "SELECT CODIGO + 10, NOME FROM CLIENTE");
    rotinas.fbAtualizaDados(cn, query, "I", "CLIENTE", "CODIGO, NOME", "30, \"DORA\"");
    EXPECT_THAT(gravador.comecandoCom({"INSERT"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("INSERT INTO CLIENTE(CODIGO, NOME) SELECT CODIGO + 10, NOME FROM CLIENTE",
                            "INSERT INTO CLIENTE(CODIGO, NOME) VALUES (30, \"DORA\")"));
    // By code 1, 2, 11, 12 and 30: five rows.
    EXPECT_THAT(nomes(), ElementsAre("ANA", "BRUNO", "ANA", "BRUNO", "DORA"));
    EXPECT_EQ(capturados(), 0);

    // In lower case it lands inside a VALUES list, where the server does not take it.
    auto erro = erroDe([&] {
        rotinas.fbAtualizaDados(cn, query, "I", "CLIENTE", "CODIGO, NOME",
                                "select CODIGO + 20, NOME FROM CLIENTE");
    });
    EXPECT_THAT(erro, StartsWith("fbAtualizaDados TAB:CLIENTEExceção: "));
    EXPECT_THAT(erro, HasSubstr("Token unknown"));
    // The failed insert adds nothing, so the count stays at 5.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CLIENTE"), 5);
    esperaCapturaRestaurada();
}

TEST_F(AtualizaDados, DeleteWithOrWithoutCondition) {
    testsupport::Gravador gravador(cn);
    // For "E" the field list is not used.
    rotinas.fbAtualizaDados(cn, query, "E", "CLIENTE", "ignorado", "CODIGO = 1");
    EXPECT_THAT(nomes(), ElementsAre("BRUNO"));
    // "X" also deletes. An empty condition means no WHERE, which empties the table.
    rotinas.fbAtualizaDados(cn, query, "X", "CLIENTE", "", "");
    EXPECT_THAT(gravador.comecandoCom({"DELETE"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("DELETE FROM CLIENTE WHERE CODIGO = 1", "DELETE FROM CLIENTE"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CLIENTE"), 0);
    EXPECT_EQ(capturados(), 0);
    esperaCapturaRestaurada();
}

TEST_F(AtualizaDados, AFailedUpdatePutsCaptureBack) {
    // A missing column makes the UPDATE fail inside the routine; the wrapped text still names the
    // column.
    auto erro = erroDe([&] { rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NAOEXISTE = 1", ""); });
    EXPECT_THAT(erro, StartsWith("fbAtualizaDados TAB:CLIENTEExceção: "));
    EXPECT_THAT(erro, HasSubstr("NAOEXISTE"));
    esperaCapturaRestaurada();
}

// The server refuses to commit any transaction that leaves the ERP's update trigger of
// CLIENTE switched off, so the triggers cannot be switched off. That failure is the switch's own
// and is raised with its text unchanged, by the public switch and by the data updater
// alike; the update does not run, and the capture switch is back at 0 for everybody.
TEST_F(AtualizaDados, ATriggerSwitchThatFailsRaisesItsOwnTextAndPutsCaptureBack) {
    // A commit trigger raises E_DESLIGADO whenever CLIENTE_ERP_BU is inactive, so every commit
    // that leaves it off fails.
    executa(R"(
        CREATE EXCEPTION E_DESLIGADO 'captura desligada';
        SET TERM ^;
        CREATE TRIGGER T_COMMIT ON TRANSACTION COMMIT AS
        BEGIN
            IF (EXISTS(SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTE_ERP_BU'
                       AND RDB$TRIGGER_INACTIVE = 1)) THEN EXCEPTION E_DESLIGADO;
        END^
        SET TERM ;^
    )");
    // Returns the text of a raw db::Error. A schema::Erro, or no error at all, is a test failure
    // and yields an empty string.
    auto erroDoBanco = [](const std::function<void()>& acao) {
        try {
            acao();
            ADD_FAILURE() << "nenhum erro";
        } catch (const schema::Erro& e) {
            ADD_FAILURE() << "erro embrulhado: " << e.what();
        } catch (const db::Error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // Switching off CLIENTE's triggers directly fails at commit with the exception's text.
    const auto doSwitch = erroDoBanco([&] { rotinas.AtivaDesativaTriggers(cn, false, "CLIENTE"); });
    EXPECT_THAT(doSwitch, HasSubstr("captura desligada"));
    esperaCapturaRestaurada();

    testsupport::Gravador gravador(cn);
    // fbAtualizaDados raises that same text unwrapped, and no UPDATE runs, because the switch
    // comes first.
    EXPECT_EQ(erroDoBanco([&] { rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NOME = \"X\"", ""); }),
              doSwitch);
    EXPECT_THAT(gravador.comecandoCom({"UPDATE CLIENTE"}, testsupport::Gravador::Brancos::Ignorados), IsEmpty());
    EXPECT_THAT(nomes(), ElementsAre("ANA", "BRUNO"));
    EXPECT_EQ(capturados(), 0);
    esperaCapturaRestaurada();
}

TEST_F(AtualizaDados, AnUpdateThatCannotBeCommittedIsAFailure) {
    // The server refuses the commit of any transaction that leaves a forbidden name behind.
    executa(R"(
        CREATE EXCEPTION E_PROIBIDO 'nome proibido';
        SET TERM ^;
        CREATE TRIGGER T_COMMIT ON TRANSACTION COMMIT AS
        BEGIN
            IF (EXISTS(SELECT 1 FROM CLIENTE WHERE NOME = 'PROIBIDO')) THEN EXCEPTION E_PROIBIDO;
        END^
        SET TERM ;^
    )");
    // The update itself runs, but the commit is refused, so the change is rolled back.
    auto erro =
        erroDe([&] { rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NOME = \"PROIBIDO\"", ""); });
    EXPECT_THAT(erro, StartsWith("fbAtualizaDados TAB:CLIENTEExceção: "));
    EXPECT_THAT(erro, HasSubstr("nome proibido"));
    EXPECT_THAT(nomes(), ElementsAre("ANA", "BRUNO"));
    esperaCapturaRestaurada();
}

TEST_F(AtualizaDados, DefineIntegGeralWritesInTheOpenTransaction) {
    testsupport::Gravador gravador(cn);
    // DefineIntegGeral writes inside the transaction opened here, and the same 1 is given to
    // ConfirmaTransacao.
    db::IniciaTransacao(cn, 1);
    rotinas.DefineIntegGeral(cn, 5);
    // Not committed yet, so the other connection still reads 0.
    EXPECT_EQ(switchVisto(), 0);
    db::ConfirmaTransacao(cn, 1);
    EXPECT_EQ(switchVisto(), 5);
    // The statement keeps its fixed run of blanks.
    EXPECT_THAT(gravador.comecandoCom({"Update"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("Update ParaTlm                 Set IntegGeral = 5"));
}

// Fixture without criaParatlm and without capture.
class AtualizaDadosSemSwitch : public EsquemaTest {};

TEST_F(AtualizaDadosSemSwitch, DataIsUpdatedAllTheSame) {
    // This PARATLM has no INTEGGERAL field.
    executa(R"(
        CREATE TABLE PARATLM (CODIGO INTEIRO);
        CREATE TABLE T (A INTEIRO);
        COMMIT;
        INSERT INTO PARATLM VALUES (1);
        INSERT INTO T VALUES (1);
    )");
    testsupport::Gravador gravador(cn);
    // The update still runs, and no ParaTlm write is attempted.
    rotinas.fbAtualizaDados(cn, query, "A", "T", "A = 2", "");
    EXPECT_EQ(inteiro("SELECT A FROM T"), 2);
    EXPECT_THAT(gravador.comecandoCom({"Update ParaTlm"}, testsupport::Gravador::Brancos::Ignorados), IsEmpty());
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, AtivaDesativaTriggersSwitchesEveryTriggerOfTheTable) {
    testsupport::Gravador gravador(cn);
    // The table name is given in mixed case.
    rotinas.AtivaDesativaTriggers(cn, false, "Cliente");
    EXPECT_EQ(triggersAtivosVistos(), 0);
    ASSERT_FALSE(gravador.eventos().empty());
    const auto& lista = gravador.eventos().front();
    // The listing query is compared exactly; it picks a table's triggers by parameter, filtered on
    // Rdb$Flags = 1.
    EXPECT_EQ(lista.sql,
              " Select RDB$Triggers.RDB$Trigger_Name As NomeTrigger  From RDB$Triggers                  "
              "                  Where RDB$Triggers.RDB$Relation_Name = :PTabela       And Rdb$Flags = 1  "
              "                                ");
    ASSERT_EQ(lista.params.size(), 1u);
    // The name is bound upper-cased, as "CLIENTE".
    EXPECT_EQ(db::asString(lista.params[0].second), "CLIENTE");
    // One ALTER per trigger, five in no fixed order.
    EXPECT_THAT(gravador.comecandoCom({"Alter"}, testsupport::Gravador::Brancos::Ignorados),
                UnorderedElementsAre(" Alter Trigger CLIENTE_INC Inactive ", " Alter Trigger CLIENTE_ALT Inactive ",
                                     " Alter Trigger CLIENTE_EXC Inactive ", " Alter Trigger CLIENTE_ERP_BI Inactive ",
                                     " Alter Trigger CLIENTE_ERP_BU Inactive "));
    executa("INSERT INTO CLIENTE VALUES (3, \"CAIO\", NULL);");
    // With every trigger off, even the capture does not record the insert.
    EXPECT_EQ(capturados(), 0);

    rotinas.AtivaDesativaTriggers(cn, true, "CLIENTE");
    EXPECT_EQ(triggersAtivosVistos(), 5);
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, CriaTriggerGeneratorReplacesTheTriggerOnTheSecondRun) {
    executa("CREATE GENERATOR G_UM; CREATE GENERATOR G_DOIS; SET GENERATOR G_DOIS TO 500;");
    testsupport::Gravador gravador(cn);
    rotinas.CriaTriggerGenerator(cn, "CLIENTE", "CODIGO", "G_UM");
    // The body's lines are joined with carriage returns. The trigger fires before insert at
    // position 0 and fills the field from gen_id with step 1.
    EXPECT_THAT(gravador.textos(), ElementsAre("CREATE OR ALTER TRIGGER CLIENTE_BI FOR CLIENTE\r"
                                               "ACTIVE BEFORE INSERT POSITION 0\r"
                                               "AS\r"
                                               "BEGIN\r"
                                               "    new.CODIGO = gen_id(G_UM,1);         \r"
                                               "END"));
    executa("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (99, \"VAL\");");
    // The given 99 is overwritten: G_UM starts at 0, so its first value is 1.
    EXPECT_EQ(inteiro("SELECT CODIGO FROM CLIENTE WHERE NOME = 'VAL'"), 1);

    // The second run targets the same name CLIENTE_BI, replacing the trigger rather than adding
    // one.
    rotinas.CriaTriggerGenerator(cn, "CLIENTE", "CODIGO", "G_DOIS");
    executa("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (99, \"LIA\");");
    // G_DOIS was set to 500, so its next value is 501.
    EXPECT_EQ(inteiro("SELECT CODIGO FROM CLIENTE WHERE NOME = 'LIA'"), 501);
    EXPECT_THAT(
        coluna("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'CLIENTE_B'"),
        ElementsAre("CLIENTE_BI"));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, CriaTriggerGeneratorFailureNamesTheGenerator) {
    auto erro = erroDe([&] { rotinas.CriaTriggerGenerator(cn, "CLIENTE", "CODIGO", "G_NAOEXISTE"); });
    // The message names the generator, then "; " and the server's text.
    EXPECT_THAT(erro, StartsWith("Erro ao criar trigger para o generator:G_NAOEXISTE; "));
    EXPECT_THAT(erro, HasSubstr("G_NAOEXISTE"));
    // No trigger is left behind.
    EXPECT_TRUE(
        coluna("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTE_BI'").empty());
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, ExecutaComandoCommitsOrRollsBackWithItsText) {
    // ExecutaComando commits at once: the other connection sees one row left of two.
    rotinas.ExecutaComando(cn, query, "DELETE FROM CLIENTE WHERE CODIGO = 1");
    EXPECT_EQ(db::asInt(outra->scalar("SELECT COUNT(*) FROM CLIENTE")), 1);
    EXPECT_FALSE(cn.inTransaction());

    auto erro = erroDe([&] { rotinas.ExecutaComando(cn, query, "DELETE FROM NAOEXISTE"); });
    // The message holds the command and, after "Motivo.: ", the server's text.
    EXPECT_THAT(erro, StartsWith("Erro ao executar comando DELETE FROM NAOEXISTE : Motivo.: "));
    EXPECT_THAT(erro, HasSubstr("NAOEXISTE"));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, ExecutaScriptRunsOneMultiLineStatementWithVariables) {
    // One procedure with CRLF line ends, semicolons inside its body and a local variable, run as a
    // single statement.
    const std::string script =
        "CREATE PROCEDURE CONTA RETURNS (N INTEGER)\r\nAS\r\nDECLARE VARIABLE X INTEGER;\r\n"
        "BEGIN\r\n  SELECT COUNT(*) FROM CLIENTE INTO :X;\r\n  N = :X;\r\n  SUSPEND;\r\nEND";
    rotinas.ExecutaScript(cn, script);
    // The procedure counts the two customers.
    EXPECT_EQ(inteiro("SELECT N FROM CONTA"), 2);
    EXPECT_FALSE(cn.inTransaction());

    auto erro = erroDe([&] { rotinas.ExecutaScript(cn, "CREATE PROCEDURE\r\nQUEBRADA"); });
    // The script appears verbatim, line breaks included, followed by "; ".
    EXPECT_THAT(erro, StartsWith("Erro ao executar script:CREATE PROCEDURE\r\nQUEBRADA; "));
    EXPECT_FALSE(cn.inTransaction());
}

} // namespace

namespace {

// A table guarded by a CHECK constraint: the server's own triggers for it cannot be
// switched, and must keep guarding while the update runs.
TEST_F(AtualizaDados, LeavesTheTriggersOfCheckConstraintsAlone) {
    // The CHECK adds its own triggers on CLIENTE beside the five of the fixture.
    executa("ALTER TABLE CLIENTE ADD CONSTRAINT CK_CLIENTE_NOME CHECK (NOME <> \"\");");
    // The update still succeeds with the check in place.
    EXPECT_TRUE(rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "CIDADE = \"OLINDA\"", ""));
    EXPECT_THAT(coluna("SELECT DISTINCT CIDADE FROM CLIENTE"), ElementsAre("OLINDA"));
    EXPECT_FALSE(cn.inTransaction());
    EXPECT_EQ(switchVisto(), 0);
    EXPECT_EQ(capturados(), 0);
    // The check still guards afterwards: an empty name is refused.
    EXPECT_THROW(executa("UPDATE CLIENTE SET NOME = \"\" WHERE CODIGO = 1;"), db::Error);
}

} // namespace
