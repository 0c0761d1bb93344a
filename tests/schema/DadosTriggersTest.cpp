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

// A table of the ERP with change capture, and a second connection that sees only what
// was committed.
class AtualizaDados : public EsquemaTest {
protected:
    AtualizaDados() {
        criaParatlm();
        executa(R"(
            CREATE TABLE CLIENTE (CODIGO INTEIRO NOT NULL, NOME VARCHAR30, CIDADE VARCHAR30);
            COMMIT;
            INSERT INTO CLIENTE VALUES (1, "ANA", "RECIFE");
            INSERT INTO CLIENTE VALUES (2, "BRUNO", "NATAL");
        )");
        criaCaptura("CLIENTE");
        outra = banco.connect();
    }
    std::int64_t switchVisto() { return db::asInt(outra->scalar("SELECT INTEGGERAL FROM PARATLM")); }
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
        EXPECT_EQ(triggersAtivosVistos(), 3);
    }

    std::unique_ptr<db::Connection> outra;
};

TEST_F(AtualizaDados, UpdateChangesTheRowsWithoutCapture) {
    testsupport::Gravador gravador(cn);
    EXPECT_TRUE(rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NOME = \"CARLA\"", "CODIGO = 2"));
    EXPECT_TRUE(rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "CIDADE = \"OLINDA\"", "  "));
    EXPECT_THAT(gravador.comecandoCom({"UPDATE CLIENTE"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("UPDATE CLIENTE SET NOME = \"CARLA\" WHERE CODIGO = 2",
                            "UPDATE CLIENTE SET CIDADE = \"OLINDA\""));
    EXPECT_THAT(nomes(), ElementsAre("ANA", "CARLA"));
    EXPECT_THAT(coluna("SELECT DISTINCT CIDADE FROM CLIENTE"), ElementsAre("OLINDA"));
    EXPECT_EQ(capturados(), 0);
    esperaCapturaRestaurada();

    executa("UPDATE CLIENTE SET NOME = \"ZECA\" WHERE CODIGO = 1;");
    EXPECT_EQ(capturados(), 1); // the capture itself still works
}

TEST_F(AtualizaDados, WhileTheUpdateRunsOthersSeeCaptureSuspended) {
    std::int64_t switchDurante = -1, triggersDurante = -1;
    testsupport::Gravador gravador(cn);
    int observador = cn.addObserver([&](const db::StatementEvent& e) {
        if (e.sql.starts_with("UPDATE CLIENTE")) {
            switchDurante = switchVisto();
            triggersDurante = triggersAtivosVistos();
        }
    });
    rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NOME = \"X\"", "");
    cn.removeObserver(observador);
    EXPECT_EQ(switchDurante, 1);
    EXPECT_EQ(triggersDurante, 0);

    // The steps in order, a run of alike statements counted once.
    std::vector<std::string> passos;
    for (const auto& texto : gravador.textos()) {
        std::string passo = texto.starts_with("Update ParaTlm")         ? texto
                            : texto.starts_with(" Select RDB$Triggers") ? "lista"
                            : texto.ends_with(" Inactive ")             ? "desliga"
                            : texto.ends_with(" Active ")               ? "liga"
                            : texto.starts_with("UPDATE CLIENTE")       ? texto
                                                                        : "";
        if (!passo.empty() && (passos.empty() || passos.back() != passo))
            passos.push_back(passo);
    }
    EXPECT_THAT(passos, ElementsAre("Update ParaTlm                 Set IntegGeral = 1", "lista", "desliga",
                                    "UPDATE CLIENTE SET NOME = \"X\"", "lista", "liga",
                                    "Update ParaTlm                 Set IntegGeral = 0"));
    EXPECT_THAT(
        gravador.comecandoCom({"Alter"}, testsupport::Gravador::Brancos::Ignorados),
        UnorderedElementsAre(" Alter Trigger CLIENTE_INC Inactive ", " Alter Trigger CLIENTE_ALT Inactive ",
                             " Alter Trigger CLIENTE_EXC Inactive ", " Alter Trigger CLIENTE_INC Active ",
                             " Alter Trigger CLIENTE_ALT Active ", " Alter Trigger CLIENTE_EXC Active "));
}

TEST_F(AtualizaDados, InsertTakesAQueryOnlyWhenItBeginsWithUpperCaseSelect) {
    testsupport::Gravador gravador(cn);
    rotinas.fbAtualizaDados(cn, query, "I", "CLIENTE", "CODIGO, NOME",
                            "SELECT CODIGO + 10, NOME FROM CLIENTE");
    rotinas.fbAtualizaDados(cn, query, "I", "CLIENTE", "CODIGO, NOME", "30, \"DORA\"");
    EXPECT_THAT(gravador.comecandoCom({"INSERT"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("INSERT INTO CLIENTE(CODIGO, NOME) SELECT CODIGO + 10, NOME FROM CLIENTE",
                            "INSERT INTO CLIENTE(CODIGO, NOME) VALUES (30, \"DORA\")"));
    EXPECT_THAT(nomes(), ElementsAre("ANA", "BRUNO", "ANA", "BRUNO", "DORA"));
    EXPECT_EQ(capturados(), 0);

    // In lower case it lands inside a VALUES list, where the server does not take it.
    auto erro = erroDe([&] {
        rotinas.fbAtualizaDados(cn, query, "I", "CLIENTE", "CODIGO, NOME",
                                "select CODIGO + 20, NOME FROM CLIENTE");
    });
    EXPECT_THAT(erro, StartsWith("fbAtualizaDados TAB:CLIENTEExceção: "));
    EXPECT_THAT(erro, HasSubstr("Token unknown"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CLIENTE"), 5);
    esperaCapturaRestaurada();
}

TEST_F(AtualizaDados, DeleteWithOrWithoutCondition) {
    testsupport::Gravador gravador(cn);
    rotinas.fbAtualizaDados(cn, query, "E", "CLIENTE", "ignorado", "CODIGO = 1");
    EXPECT_THAT(nomes(), ElementsAre("BRUNO"));
    rotinas.fbAtualizaDados(cn, query, "X", "CLIENTE", "", "");
    EXPECT_THAT(gravador.comecandoCom({"DELETE"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("DELETE FROM CLIENTE WHERE CODIGO = 1", "DELETE FROM CLIENTE"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CLIENTE"), 0);
    EXPECT_EQ(capturados(), 0);
    esperaCapturaRestaurada();
}

TEST_F(AtualizaDados, AFailedUpdatePutsCaptureBack) {
    auto erro = erroDe([&] { rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NAOEXISTE = 1", ""); });
    EXPECT_THAT(erro, StartsWith("fbAtualizaDados TAB:CLIENTEExceção: "));
    EXPECT_THAT(erro, HasSubstr("NAOEXISTE"));
    esperaCapturaRestaurada();
}

// The server refuses to commit any transaction that leaves a capture trigger of CLIENTE
// switched off, so the triggers cannot be switched off. That failure is the switch's own
// and is raised with its text unchanged, by the public switch and by the data updater
// alike; the update does not run, and the capture switch is back at 0 for everybody.
TEST_F(AtualizaDados, ATriggerSwitchThatFailsRaisesItsOwnTextAndPutsCaptureBack) {
    executa(R"(
        CREATE EXCEPTION E_DESLIGADO 'captura desligada';
        SET TERM ^;
        CREATE TRIGGER T_COMMIT ON TRANSACTION COMMIT AS
        BEGIN
            IF (EXISTS(SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTE_INC'
                       AND RDB$TRIGGER_INACTIVE = 1)) THEN EXCEPTION E_DESLIGADO;
        END^
        SET TERM ;^
    )");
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
    const auto doSwitch = erroDoBanco([&] { rotinas.AtivaDesativaTriggers(cn, false, "CLIENTE"); });
    EXPECT_THAT(doSwitch, HasSubstr("captura desligada"));
    esperaCapturaRestaurada();

    testsupport::Gravador gravador(cn);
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
    auto erro =
        erroDe([&] { rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "NOME = \"PROIBIDO\"", ""); });
    EXPECT_THAT(erro, StartsWith("fbAtualizaDados TAB:CLIENTEExceção: "));
    EXPECT_THAT(erro, HasSubstr("nome proibido"));
    EXPECT_THAT(nomes(), ElementsAre("ANA", "BRUNO"));
    esperaCapturaRestaurada();
}

TEST_F(AtualizaDados, DefineIntegGeralWritesInTheOpenTransaction) {
    testsupport::Gravador gravador(cn);
    db::IniciaTransacao(cn, 1);
    rotinas.DefineIntegGeral(cn, 5);
    EXPECT_EQ(switchVisto(), 0);
    db::ConfirmaTransacao(cn, 1);
    EXPECT_EQ(switchVisto(), 5);
    EXPECT_THAT(gravador.comecandoCom({"Update"}, testsupport::Gravador::Brancos::Ignorados),
                ElementsAre("Update ParaTlm                 Set IntegGeral = 5"));
}

class AtualizaDadosSemSwitch : public EsquemaTest {};

TEST_F(AtualizaDadosSemSwitch, DataIsUpdatedAllTheSame) {
    executa(R"(
        CREATE TABLE PARATLM (CODIGO INTEIRO);
        CREATE TABLE T (A INTEIRO);
        COMMIT;
        INSERT INTO PARATLM VALUES (1);
        INSERT INTO T VALUES (1);
    )");
    testsupport::Gravador gravador(cn);
    rotinas.fbAtualizaDados(cn, query, "A", "T", "A = 2", "");
    EXPECT_EQ(inteiro("SELECT A FROM T"), 2);
    EXPECT_THAT(gravador.comecandoCom({"Update ParaTlm"}, testsupport::Gravador::Brancos::Ignorados), IsEmpty());
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, AtivaDesativaTriggersSwitchesEveryTriggerOfTheTable) {
    testsupport::Gravador gravador(cn);
    rotinas.AtivaDesativaTriggers(cn, false, "Cliente");
    EXPECT_EQ(triggersAtivosVistos(), 0);
    ASSERT_FALSE(gravador.eventos().empty());
    const auto& lista = gravador.eventos().front();
    EXPECT_EQ(lista.sql,
              " Select RDB$Triggers.RDB$Trigger_Name As NomeTrigger  From RDB$Triggers                  "
              "                  Where RDB$Triggers.RDB$Relation_Name = :PTabela       And Rdb$Flags = 1  "
              "                                ");
    ASSERT_EQ(lista.params.size(), 1u);
    EXPECT_EQ(db::asString(lista.params[0].second), "CLIENTE");
    EXPECT_THAT(gravador.comecandoCom({"Alter"}, testsupport::Gravador::Brancos::Ignorados), UnorderedElementsAre(" Alter Trigger CLIENTE_INC Inactive ",
                                                                     " Alter Trigger CLIENTE_ALT Inactive ",
                                                                     " Alter Trigger CLIENTE_EXC Inactive "));
    executa("INSERT INTO CLIENTE VALUES (3, \"CAIO\", NULL);");
    EXPECT_EQ(capturados(), 0);

    rotinas.AtivaDesativaTriggers(cn, true, "CLIENTE");
    EXPECT_EQ(triggersAtivosVistos(), 3);
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, CriaTriggerGeneratorReplacesTheTriggerOnTheSecondRun) {
    executa("CREATE GENERATOR G_UM; CREATE GENERATOR G_DOIS; SET GENERATOR G_DOIS TO 500;");
    testsupport::Gravador gravador(cn);
    rotinas.CriaTriggerGenerator(cn, "CLIENTE", "CODIGO", "G_UM");
    EXPECT_THAT(gravador.textos(), ElementsAre("CREATE OR ALTER TRIGGER CLIENTE_BI FOR CLIENTE\r"
                                               "ACTIVE BEFORE INSERT POSITION 0\r"
                                               "AS\r"
                                               "BEGIN\r"
                                               "    new.CODIGO = gen_id(G_UM,1);         \r"
                                               "END"));
    executa("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (99, \"VAL\");");
    EXPECT_EQ(inteiro("SELECT CODIGO FROM CLIENTE WHERE NOME = 'VAL'"), 1);

    rotinas.CriaTriggerGenerator(cn, "CLIENTE", "CODIGO", "G_DOIS");
    executa("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (99, \"LIA\");");
    EXPECT_EQ(inteiro("SELECT CODIGO FROM CLIENTE WHERE NOME = 'LIA'"), 501);
    EXPECT_THAT(
        coluna("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'CLIENTE_B'"),
        ElementsAre("CLIENTE_BI"));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, CriaTriggerGeneratorFailureNamesTheGenerator) {
    auto erro = erroDe([&] { rotinas.CriaTriggerGenerator(cn, "CLIENTE", "CODIGO", "G_NAOEXISTE"); });
    EXPECT_THAT(erro, StartsWith("Erro ao criar trigger para o generator:G_NAOEXISTE; "));
    EXPECT_THAT(erro, HasSubstr("G_NAOEXISTE"));
    EXPECT_TRUE(
        coluna("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTE_BI'").empty());
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, ExecutaComandoCommitsOrRollsBackWithItsText) {
    rotinas.ExecutaComando(cn, query, "DELETE FROM CLIENTE WHERE CODIGO = 1");
    EXPECT_EQ(db::asInt(outra->scalar("SELECT COUNT(*) FROM CLIENTE")), 1);
    EXPECT_FALSE(cn.inTransaction());

    auto erro = erroDe([&] { rotinas.ExecutaComando(cn, query, "DELETE FROM NAOEXISTE"); });
    EXPECT_THAT(erro, StartsWith("Erro ao executar comando DELETE FROM NAOEXISTE : Motivo.: "));
    EXPECT_THAT(erro, HasSubstr("NAOEXISTE"));
    EXPECT_FALSE(cn.inTransaction());
}

TEST_F(AtualizaDados, ExecutaScriptRunsOneMultiLineStatementWithVariables) {
    const std::string script =
        "CREATE PROCEDURE CONTA RETURNS (N INTEGER)\r\nAS\r\nDECLARE VARIABLE X INTEGER;\r\n"
        "BEGIN\r\n  SELECT COUNT(*) FROM CLIENTE INTO :X;\r\n  N = :X;\r\n  SUSPEND;\r\nEND";
    rotinas.ExecutaScript(cn, script);
    EXPECT_EQ(inteiro("SELECT N FROM CONTA"), 2);
    EXPECT_FALSE(cn.inTransaction());

    auto erro = erroDe([&] { rotinas.ExecutaScript(cn, "CREATE PROCEDURE\r\nQUEBRADA"); });
    EXPECT_THAT(erro, StartsWith("Erro ao executar script:CREATE PROCEDURE\r\nQUEBRADA; "));
    EXPECT_FALSE(cn.inTransaction());
}

} // namespace

namespace {

// A table guarded by a CHECK constraint: the server's own triggers for it cannot be
// switched, and must keep guarding while the update runs.
TEST_F(AtualizaDados, LeavesTheTriggersOfCheckConstraintsAlone) {
    executa("ALTER TABLE CLIENTE ADD CONSTRAINT CK_CLIENTE_NOME CHECK (NOME <> \"\");");
    EXPECT_TRUE(rotinas.fbAtualizaDados(cn, query, "A", "CLIENTE", "CIDADE = \"OLINDA\"", ""));
    EXPECT_THAT(coluna("SELECT DISTINCT CIDADE FROM CLIENTE"), ElementsAre("OLINDA"));
    EXPECT_FALSE(cn.inTransaction());
    EXPECT_EQ(switchVisto(), 0);
    EXPECT_EQ(capturados(), 0);
    EXPECT_THROW(executa("UPDATE CLIENTE SET NOME = \"\" WHERE CODIGO = 1;"), db::Error);
}

} // namespace
