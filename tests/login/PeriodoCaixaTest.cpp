/*
 * Tests PeriodoCaixa, which sets each branch's cash period from the ParaCxa settings and a
 * movement date. The main connection runs the settings query and the loop over active branches. A
 * second connection writes the logged-in branch's period from the server's date. Helpers read
 * PERICXA back as text and compute the server's date plus an offset. The cases cover an automatic
 * period that is turned off, a movement date before the branch's period, a missing row, balance or
 * table, and a trigger failure that must roll back.
 */
#include "login/PeriodoCaixa.h"
#include "db/Query.h"
#include "support/Gravador.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace login {
namespace {

using namespace std::chrono;
using Periodos = std::map<std::string, std::pair<std::string, std::string>>;

// The exact SQL texts, spaces included, are compared with what the recorders captured.
constexpr const char* SqlParametros = "Select PerLancAut, DiasAnteriores, DiasPosteriores  From   ParaCxa";
constexpr const char* SqlInsere =
    "Insert into PeriCxa                         (CodEmpresa, DataIni, DataFim)      "
    "Values                                      (:PCodEmpresa,:PDataIni,:PDataFim)  ";
constexpr const char* SqlAtualiza =
    "Update PeriCxa                    Set    DataIni = :PDataIni,              "
    "DataFim = :PDataFim        Where  CodEmpresa = :PCodEmpresa  ";
constexpr const char* Falha =
    "                           Atenção!!!\r\rNão foi possível atualizar o período de "
    "lançamento do caixa.\rFinalize e acesse novamente o sistema.\rSe esta mensagem "
    "persistir, avise o suporte\r";

class PeriodoCaixaTest : public ::testing::Test {
protected:
    // Reads through a fresh connection, so only committed rows are seen.
    Periodos periodos() {
        auto leitura = banco_.connect();
        db::Query q(*leitura);
        q.setSql("SELECT CODEMPRESA, DATAINI, DATAFIM FROM PERICXA ORDER BY CODEMPRESA");
        Periodos out;
        for (q.open(); !q.eof(); q.next())
            out[q.field("CODEMPRESA").asString()] = {q.field("DATAINI").asTimestamp().toString(),
                                                     q.field("DATAFIM").asTimestamp().toString()};
        return out;
    }
    base::Data servidor(int dias = 0) {
        db::Query q(*conexao_);
        q.setSql("SELECT CAST('NOW' AS DATE) AS D FROM RDB$DATABASE");
        q.open();
        const db::Timestamp t = q.field("D").asTimestamp();
        // The server's year, month and day become sys_days before the offset is added, so dias =
        // -2 on the 1st lands in the month before.
        return base::Data{sys_days(year_month_day{year(t.year), month(t.month), day(t.day)}) + days(dias)};
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> out;
        for (const auto& s : prompts_.shown())
            out.push_back(s.text);
        return out;
    }
    void atualiza(const std::string& filial, base::Data movimento, bool tipoDoctosF = true) {
        // A new PeriodoCaixa for each call, given the branch, the movement date, the active
        // branches 01 and 02 and the tipoDoctosF flag.
        PeriodoCaixa(*conexao_, *compartilhada_, prompts_)
            .AtualizaPeriodoCaixa({filial, movimento, {"01", "02"}, tipoDoctosF});
    }

    testsupport::TestDatabase banco_;
    std::unique_ptr<db::Connection> conexao_ = banco_.connect();
    std::unique_ptr<db::Connection> compartilhada_ = banco_.connect();
    testsupport::ScriptedPrompts prompts_;
};

std::string texto(base::Data data) {
    return base::formataData(data);
}

TEST_F(PeriodoCaixaTest, WithoutTheAutomaticPeriodNothingRunsAfterTheSettings) {
    conexao_->execute("UPDATE PARACXA SET PERLANCAUT = 'N'");
    const Periodos antes = periodos();
    const base::Data hoje = servidor();
    testsupport::Gravador principal(*conexao_);
    testsupport::Gravador outra(*compartilhada_);
    atualiza("01", hoje);
    // With PerLancAut 'N' the settings query is the only statement run.
    EXPECT_EQ(principal.textos(), (std::vector<std::string>{SqlParametros}));
    EXPECT_TRUE(outra.textos().empty());
    EXPECT_EQ(periodos(), antes);
}

TEST_F(PeriodoCaixaTest, AMovementDateBeforeTheBranchsPeriodWritesNothing) {
    // the demo's head office period starts on 10/11/2025
    const Periodos antes = periodos();
    testsupport::Gravador outra(*compartilhada_);
    // The 9th is one day before the head office period starts on the 10th.
    atualiza("01", base::Data{year(2025), month(11), day(9)});
    EXPECT_EQ(periodos(), antes);
    EXPECT_TRUE(outra.textos().empty());
    EXPECT_TRUE(prompts_.shown().empty());
}

TEST_F(PeriodoCaixaTest, TheLoggedInBranchFromTheServersDateTheOthersFromTheMovementDate) {
    // days before 2 and after 5 (the demo's settings), a movement date on the 10th
    const base::Data movimento{servidor().year(), servidor().month(), day(10)};
    testsupport::Gravador principal(*conexao_);
    testsupport::Gravador outra(*compartilhada_);
    atualiza("02", movimento);
    EXPECT_TRUE(prompts_.shown().empty());
    // With a movement on the 10th the period runs from the 8th to the 15th.
    const std::string de = texto(base::Data{sys_days(movimento) - days(2)});
    const std::string ate = texto(base::Data{sys_days(movimento) + days(5)});
    // 02 had no row: the service inserted one from the server's date, then the loop set it from
    // the movement date, as every other active branch
    EXPECT_EQ(periodos(), (Periodos{{"01", {de, ate}}, {"02", {de, ate}}}));
    EXPECT_EQ(outra.comecandoCom({"INSERT"}).size(), 1u);
    // The loop updates both branches on the main connection and inserts nothing there.
    EXPECT_EQ(principal.quantos(SqlAtualiza), 2u);
    EXPECT_EQ(principal.quantos(SqlInsere), 0u);
    // No transaction is left open when the update ends.
    EXPECT_FALSE(conexao_->inTransaction());
}

TEST_F(PeriodoCaixaTest, WithoutTipoDoctosFOnlyTheLoggedInBranchGetsItsPeriodFromTheServersDate) {
    atualiza("02", base::Data{year(2030), month(1), day(10)}, false);
    const Periodos depois = periodos();
    // 02 gets the server's date minus 2 to plus 5, not the 2030 movement date.
    EXPECT_EQ(depois.at("02"), std::make_pair(texto(servidor(-2)), texto(servidor(5))));
    // Branch 01 keeps the demo's period, written as day/month/year.
    EXPECT_EQ(depois.at("01"), std::make_pair(std::string("10/11/2025"), std::string("17/11/2025")));
}

TEST_F(PeriodoCaixaTest, ABranchWithoutRowIsInsertedByTheLoopToo) {
    conexao_->execute("DELETE FROM PERICXA");
    testsupport::Gravador principal(*conexao_);
    atualiza("01", base::Data{year(2030), month(1), day(10)});
    EXPECT_EQ(principal.quantos(SqlInsere), 1u); // 02; 01 was written by the service first
    // The movement 10/01/2030 gives 08/01/2030 to 15/01/2030.
    EXPECT_EQ(periodos().at("02"), std::make_pair(std::string("08/01/2030"), std::string("15/01/2030")));
}

TEST_F(PeriodoCaixaTest, ABranchWithoutOpeningBalanceIsWarnedAndTheStepGoesOn) {
    conexao_->execute("DELETE FROM SALDOST WHERE CODEMPRESA = '02'");
    atualiza("02", servidor());
    // The missing balance of 02 only adds a warning; both branches' periods are still written.
    EXPECT_EQ(textos(),
              (std::vector<std::string>{"Atenção!!! O saldo de caixa desta filial não foi encontrado. "
                                        "Efetuar seu cadastramento."}));
    EXPECT_EQ(periodos().size(), 2u);
}

TEST_F(PeriodoCaixaTest, WithoutParaCxaTheUserIsToldToUpdateAndNothingIsWritten) {
    conexao_->execute("DROP TABLE PARACXA");
    const Periodos antes = periodos();
    atualiza("01", servidor());
    EXPECT_EQ(textos(), (std::vector<std::string>{"Atenção!!! Executar a atualização da base de dados."}));
    EXPECT_EQ(periodos(), antes);
}

TEST_F(PeriodoCaixaTest, WithoutTheBalanceOrThePeriodTableTheUserIsWarnedAndNothingIsWritten) {
    // Each table is dropped in a fresh database, so one case cannot affect the next.
    for (const std::string tabela : {"SALDOST", "PERICXA"}) {
        testsupport::TestDatabase banco;
        auto conexao = banco.connect();
        auto compartilhada = banco.connect();
        conexao->execute("DROP TABLE " + tabela);
        testsupport::ScriptedPrompts prompts;
        testsupport::Gravador principal(*conexao);
        testsupport::Gravador outra(*compartilhada);
        PeriodoCaixa(*conexao, *compartilhada, prompts)
            .AtualizaPeriodoCaixa({"01", servidor(), {"01", "02"}, true});
        ASSERT_EQ(prompts.shown().size(), 1u) << tabela;
        // rfind from position 0 tests that the message starts with Falha.
        EXPECT_EQ(prompts.shown()[0].text.rfind(Falha, 0), 0u) << prompts.shown()[0].text;
        // The main connection runs no command when a table is missing.
        EXPECT_TRUE(principal.comandos().empty()) << tabela;
        EXPECT_TRUE(outra.textos().empty()) << tabela;
        EXPECT_FALSE(conexao->inTransaction()) << tabela;
    }
}

TEST_F(PeriodoCaixaTest, AFailureRollsTheOtherBranchesBackAndKeepsTheLoggedInBranchsPeriod) {
    conexao_->execute("CREATE EXCEPTION E_PERICXA 'periodo bloqueado'");
    // only the main connection's writes of branch 02 fail
    conexao_->execute(
        "CREATE TRIGGER PERICXA_TESTE FOR PERICXA BEFORE INSERT OR UPDATE AS BEGIN "
        "IF (NEW.CODEMPRESA = '02' AND NEW.DATAINI = '2030-01-08') THEN EXCEPTION E_PERICXA; END");
    atualiza("01", base::Data{year(2030), month(1), day(10)});
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_EQ(prompts_.shown()[0].text.rfind(Falha, 0), 0u) << prompts_.shown()[0].text;
    // The database's own exception text is appended to the message.
    EXPECT_NE(prompts_.shown()[0].text.find("periodo bloqueado"), std::string::npos);
    const Periodos depois = periodos();
    // 01 keeps its period from the server's date; the loop's movement-date update of 01 is rolled
    // back with 02's insert.
    EXPECT_EQ(depois.at("01"), std::make_pair(texto(servidor(-2)), texto(servidor(5))));
    EXPECT_EQ(depois.count("02"), 0u);
    EXPECT_FALSE(conexao_->inTransaction());
}

} // namespace
} // namespace login
