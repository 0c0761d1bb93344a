// Installing and removing the change-capture triggers: the exact texts sent and stored,
// the cases in which nothing is created, the refused tables and re-creation from a
// changed key.

#include "BancoCaptura.h"

#include "integration/MontaTriggersIntegracao.h"
#include "schema/Erro.h"

#include <gmock/gmock.h>

#include <initializer_list>

using namespace capturatest;
using integracao::ResultadoTriggers;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Returns n spaces; rebuilds the padded BEGIN and END lines of the update triggers, such as b(4) +
// "END" + b(49), 56 characters.
std::string b(int n) {
    return std::string(n, ' ');
}

// Trigger lines are separated by a single CR.
std::string linhasCr(std::initializer_list<std::string> linhas) {
    // Puts a CR before every line but the first, so {"AS", "BEGIN"} gives "AS\rBEGIN", with no
    // trailing CR.
    std::string texto;
    for (const auto& l : linhas)
        texto += (texto.empty() ? "" : "\r") + l;
    return texto;
}

// What the server keeps of a CREATE TRIGGER: the text from "AS" on.
std::string corpo(const std::string& comando) {
    // Skips the CR found before "AS" so the result starts at "AS". A text without "\rAS\r" gives
    // npos, and npos + 1 wraps to 0, returning the whole text.
    return comando.substr(comando.find("\rAS\r") + 1);
}

// The three CREATE TRIGGER texts one table must get, in the order they are sent: insert, update,
// delete.
struct TextosEsperados {
    const char* tabela;
    std::string inclusao, alteracao, exclusao;
};

// Key fields in key order, padded with empty strings to ten values, for instance MVGERAL's seven
// fields plus three; the OLD lists repeat them for the delete entries.
const std::string novosMvGeral = "NEW.CODEMPRESA, NEW.CODIGOAGENTE, NEW.DOCUMENTO, NEW.TIPOMOV, NEW.CODPROD, "
                                 "NEW.CODGRADE, NEW.SEQUENCIA, \"\", \"\", \"\"";
const std::string antigosMvGeral =
    "OLD.CODEMPRESA, OLD.CODIGOAGENTE, OLD.DOCUMENTO, OLD.TIPOMOV, OLD.CODPROD, "
    "OLD.CODGRADE, OLD.SEQUENCIA, \"\", \"\", \"\"";
const std::string novosPedidoC = R"(NEW.CODEMPRESA, NEW.NUMORD, NEW.CODCLIENTE, "", "", "", "", "", "", "")";
const std::string antigosPedidoC =
    R"(OLD.CODEMPRESA, OLD.NUMORD, OLD.CODCLIENTE, "", "", "", "", "", "", "")";
const std::string novosOcItens =
    R"(NEW.CODEMPRESA, NEW.NUMOC, NEW.CODPROD, NEW.CODGRADE, "", "", "", "", "", "")";
const std::string antigosOcItens =
    R"(OLD.CODEMPRESA, OLD.NUMOC, OLD.CODPROD, OLD.CODGRADE, "", "", "", "", "", "")";

// UNIDADES has a one-field key and plain update logging. MVGERAL and PEDIDOC log nothing on an
// update where TURNO or FLAGINTEGRACAO is "%" on either side. When CODIGOAGENTE or CODCLIENTE
// changed, they first log an "E" for the old key. OCITENS logs every update as an "E" for the old
// key and an "I" for the new. Trailing spaces are part of the expected texts.
std::vector<TextosEsperados> textosEsperados() {
    return {
        {"UNIDADES",
         linhasCr(
             {"CREATE TRIGGER UNIDADES_INC FOR UNIDADES", "ACTIVE AFTER INSERT POSITION 0", "AS", "BEGIN",
              R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("I", "UNIDADES", NEW.UNIDADE, "", "", "", "", "", "", "", "", ""); )",
              "END"}),
         linhasCr(
             {"CREATE TRIGGER UNIDADES_ALT FOR UNIDADES", "ACTIVE AFTER UPDATE POSITION 0", "AS", "BEGIN",
              R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("A", "UNIDADES", NEW.UNIDADE, "", "", "", "", "", "", "", "", ""); )",
              "END"}),
         linhasCr(
             {"CREATE TRIGGER UNIDADES_EXC FOR UNIDADES", "ACTIVE AFTER DELETE POSITION 0", "AS", "BEGIN",
              R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", "UNIDADES", OLD.UNIDADE, "", "", "", "", "", "", "", "", ""); )",
              "END"})},
        {"MVGERAL",
         linhasCr({"CREATE TRIGGER MVGERAL_INC FOR MVGERAL", "ACTIVE AFTER INSERT POSITION 0", "AS", "BEGIN",
                   R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("I", "MVGERAL", )" + novosMvGeral + "); ",
                   "END"}),
         linhasCr(
             {"CREATE TRIGGER MVGERAL_ALT FOR MVGERAL", "ACTIVE AFTER UPDATE POSITION 0", "AS", "BEGIN",
              R"(    IF ((COALESCE(OLD.TURNO, "") <> "%") AND (COALESCE(NEW.TURNO, "") <> "%")) THEN )",
              b(7) + "BEGIN" + b(44), "       IF (OLD.CODIGOAGENTE <> NEW.CODIGOAGENTE) THEN   ",
              R"(          EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", "MVGERAL", )" + antigosMvGeral + "); ",
              R"(       EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("A", "MVGERAL", )" + novosMvGeral + "); ",
              b(4) + "END" + b(49), "END"}),
         linhasCr({"CREATE TRIGGER MVGERAL_EXC FOR MVGERAL", "ACTIVE AFTER DELETE POSITION 0", "AS", "BEGIN",
                   R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", "MVGERAL", )" + antigosMvGeral + "); ",
                   "END"})},
        {"PEDIDOC",
         linhasCr({"CREATE TRIGGER PEDIDOC_INC FOR PEDIDOC", "ACTIVE AFTER INSERT POSITION 0", "AS", "BEGIN",
                   R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("I", "PEDIDOC", )" + novosPedidoC + "); ",
                   "END"}),
         linhasCr(
             {"CREATE TRIGGER PEDIDOC_ALT FOR PEDIDOC", "ACTIVE AFTER UPDATE POSITION 0", "AS", "BEGIN",
              R"(    IF ((COALESCE(OLD.FLAGINTEGRACAO, "") <> "%") AND (COALESCE(NEW.FLAGINTEGRACAO, "") <> "%")) THEN)",
              b(7) + "BEGIN" + b(45), "       IF ( OLD.CODCLIENTE <> NEW.CODCLIENTE ) THEN      ",
              R"(          EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", "PEDIDOC", )" + antigosPedidoC + "); ",
              R"(       EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("A", "PEDIDOC", )" + novosPedidoC + "); ",
              b(4) + "END" + b(49), "END"}),
         linhasCr({"CREATE TRIGGER PEDIDOC_EXC FOR PEDIDOC", "ACTIVE AFTER DELETE POSITION 0", "AS", "BEGIN",
                   R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", "PEDIDOC", )" + antigosPedidoC + "); ",
                   "END"})},
        {"OCITENS",
         linhasCr({"CREATE TRIGGER OCITENS_INC FOR OCITENS", "ACTIVE AFTER INSERT POSITION 0", "AS", "BEGIN",
                   R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("I", "OCITENS", )" + novosOcItens + "); ",
                   "END"}),
         linhasCr({"CREATE TRIGGER OCITENS_ALT FOR OCITENS", "ACTIVE AFTER UPDATE POSITION 0", "AS", "BEGIN",
                   R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", "OCITENS", )" + antigosOcItens + "); ",
                   R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("I", "OCITENS", )" + novosOcItens + "); ",
                   "END"}),
         linhasCr({"CREATE TRIGGER OCITENS_EXC FOR OCITENS", "ACTIVE AFTER DELETE POSITION 0", "AS", "BEGIN",
                   R"(    EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", "OCITENS", )" + antigosOcItens + "); ",
                   "END"})},
    };
}

// The refusal is an exact, case-sensitive match on the listed names: lowercase, a trailing space,
// a longer name and the empty string all pass.
TEST(TabelaPermiteIntegracao, RefusesTheChangeLogTheExchangeTablesAndWhatTheDeliveryWrites) {
    const struct {
        const char* tabela;
        bool permite;
    } casos[] = {
        {"MVINTEGGERAL", false},
        {"MVINTEG", false},
        {"TABINTE", false},
        {"INTEGECF", false},
        // Written by every delivery and purge: capturing them would feed the log forever.
        {"INTEGMAQUINA", false},
        {"REGISTROSINTEGRADOS", false},
        {"MVINTEGTEMP", false},
        {"INTEGERRO", false},
        {"FILAINTEGOFFLINE", false},
        {"FILAINTEGOFFLINE_CAMPOS", false},
        // The console's own bookkeeping.
        {"INTEGPENDENCIA", false},
        {"INTEGATUALIZACAO", false},
        {"mvinteggeral", true},
        {"MVINTEGGERAL ", true},
        {"TABINTEGRACAO", true},
        {"INTEGECF2", true},
        {"INTEGMAQUINA2", true},
        {"MVGERAL", true},
        {"PEDIDOC", true},
        {"", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(integracao::TabelaPermiteIntegracao(c.tabela), c.permite) << '"' << c.tabela << '"';
}

// With an empty key there is no field to pass, and MontaTriggersIntegracao throws rather than
// return texts.
TEST(MontaTriggersIntegracao, RefusesAnEmptyKey) {
    EXPECT_THROW(integracao::MontaTriggersIntegracao("UNIDADES", schema::ChavePrimaria{}),
                 std::invalid_argument);
}

// Everything used below, such as cn, rotinas, cria, exclui and the two lookups, comes from
// BancoCaptura.
class TriggersIntegracao : public BancoCaptura {};

// The statements the fixture's lookups hold, compared exactly with CR LF line ends. TABELA, INC,
// ALT and EXC are bound per table, and the key query returns the fields in position order.
TEST_F(TriggersIntegracao, LookupsAreTheWindowsStatements) {
    EXPECT_EQ(consultaTriggers.sql(), "SELECT RDB$TRIGGERS.RDB$TRIGGER_NAME\r\n"
                                      "FROM RDB$TRIGGERS\r\n"
                                      "WHERE RDB$TRIGGERS.RDB$RELATION_NAME = :TABELA\r\n"
                                      "  AND RDB$TRIGGERS.RDB$TRIGGER_NAME  = :INC\r\n"
                                      "   OR RDB$TRIGGERS.RDB$TRIGGER_NAME  = :ALT\r\n"
                                      "   OR RDB$TRIGGERS.RDB$TRIGGER_NAME  = :EXC");
    EXPECT_EQ(consultaChave.sql(),
              "SELECT RDB$INDEX_SEGMENTS.RDB$FIELD_NAME\r\n"
              "FROM RDB$RELATION_CONSTRAINTS\r\n"
              "INNER JOIN RDB$INDEX_SEGMENTS ON RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME = "
              "RDB$INDEX_SEGMENTS.RDB$INDEX_NAME\r\n"
              "WHERE RDB$RELATION_CONSTRAINTS.RDB$RELATION_NAME   = :TABELA\r\n"
              "  AND RDB$RELATION_CONSTRAINTS.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'\r\n"
              "ORDER BY RDB$INDEX_SEGMENTS.RDB$FIELD_POSITION");
}

// For each table, creation must send exactly the three expected texts in order. The server must
// keep each from "AS" on, with type 2, 4 or 6, sequence 0, active and on the table itself.
TEST_F(TriggersIntegracao, SendsAndStoresTheExactTexts) {
    garanteNucleo();
    for (const auto& esperado : textosEsperados()) {
        SCOPED_TRACE(esperado.tabela);
        // A fresh recorder per table, so each table's statements are checked alone.
        Gravador gravador(cn);
        ASSERT_EQ(cria(esperado.tabela), ResultadoTriggers::Criadas);
        EXPECT_THAT(gravador.comandos(),
                    ElementsAre(esperado.inclusao, esperado.alteracao, esperado.exclusao));

        const struct {
            std::string nome, texto;
            int tipo; // after insert, update, delete
        } triggers[] = {{std::string(esperado.tabela) + "_INC", esperado.inclusao, 2},
                        {std::string(esperado.tabela) + "_ALT", esperado.alteracao, 4},
                        {std::string(esperado.tabela) + "_EXC", esperado.exclusao, 6}};
        for (const auto& t : triggers) {
            db::Query q(cn);
            q.setSql(
                "SELECT RDB$TRIGGER_SOURCE, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, "
                "RDB$RELATION_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NOME");
            q.param("NOME") = t.nome;
            q.open();
            ASSERT_FALSE(q.eof()) << t.nome;
            EXPECT_EQ(q.field(0).asString(), corpo(t.texto)) << t.nome;
            EXPECT_EQ(q.field(1).asInt(), t.tipo) << t.nome;
            EXPECT_EQ(q.field(2).asInt(), 0) << t.nome;
            EXPECT_EQ(q.field(3).asInt(), 0) << t.nome;
            // RDB$RELATION_NAME is a blank-padded CHAR column, so it is trimmed before comparing.
            EXPECT_EQ(schema::apara(q.field(4).asString()), esperado.tabela) << t.nome;
        }
    }
}

// The first insert logs the key in its declared order. After the key change, drop and re-creation,
// the next insert logs only G2 and 8, the two new fields.
TEST_F(TriggersIntegracao, RecreationFollowsAChangedKey) {
    // PROMOCAOPRODUTO's key is (CODPROMO, CODPROD, CODGRADE); dropped and re-created after
    // the key became (CODGRADE, CODPROMO), the triggers pass the new fields in the new order.
    capturando("PROMOCAOPRODUTO");
    // CODPROD comes back with trailing blanks, so that column pads its values.
    executa("INSERT INTO PROMOCAOPRODUTO (CODPROMO, CODPROD, CODGRADE) VALUES (7, 'P1', 'G1')");
    EXPECT_EQ(itens().back(), item("I", "PROMOCAOPRODUTO", {"7", "P1      ", "G1"}));

    executa("DELETE FROM PROMOCAOPRODUTO");
    executa("ALTER TABLE PROMOCAOPRODUTO DROP CONSTRAINT PK_PROMOCAOPRODUTO");
    executa("ALTER TABLE PROMOCAOPRODUTO ADD CONSTRAINT PK_PROMOCAOPRODUTO PRIMARY KEY (CODGRADE, CODPROMO)");
    EXPECT_TRUE(exclui("PROMOCAOPRODUTO"));
    EXPECT_EQ(cria("PROMOCAOPRODUTO"), ResultadoTriggers::Criadas);
    // Clears the log so the next check sees only the new insert.
    limpaLog();
    executa("INSERT INTO PROMOCAOPRODUTO (CODPROMO, CODPROD, CODGRADE) VALUES (8, 'P2', 'G2')");
    EXPECT_THAT(itens(), ElementsAre(item("I", "PROMOCAOPRODUTO", {"G2", "8"})));
}

// Re-created while the ERP works: at every statement another connection still sees the three
// triggers, and a change it commits meanwhile is captured; the new triggers follow the new key.
// A re-creation that fails keeps the triggers the table had.
TEST_F(TriggersIntegracao, ReplacementNeverLeavesTheTableUncaptured) {
    capturando("PROMOCAOPRODUTO");
    executa("DELETE FROM PROMOCAOPRODUTO");
    executa("ALTER TABLE PROMOCAOPRODUTO DROP CONSTRAINT PK_PROMOCAOPRODUTO");
    executa("ALTER TABLE PROMOCAOPRODUTO ADD CONSTRAINT PK_PROMOCAOPRODUTO PRIMARY KEY (CODGRADE, CODPROMO)");
    limpaLog();
    auto outra = banco.connect();
    std::vector<std::int64_t> vistos;
    int promocao = 0;
    Gravador gravador(cn);
    // Runs for each statement on cn. For each DROP TRIGGER and CREATE TRIGGER it counts the
    // table's capture triggers from the second connection and runs an insert there. ESCAPE '/'
    // makes the underscore literal, so only names starting with PROMOCAOPRODUTO_ are counted.
    const int observador = cn.addObserver([&](const db::StatementEvent& e) {
        if (!e.sql.starts_with("DROP TRIGGER") && !e.sql.starts_with("CREATE TRIGGER"))
            return;
        vistos.push_back(db::asInt(outra->scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = "
                                                 "'PROMOCAOPRODUTO' AND RDB$TRIGGER_NAME LIKE 'PROMOCAOPRODUTO/_%' "
                                                 "ESCAPE '/'")));
        outra->execute("INSERT INTO PROMOCAOPRODUTO (CODPROMO, CODPROD, CODGRADE) VALUES (" +
                       std::to_string(++promocao) + ", 'P1', 'G1')");
    });
    // The last argument is passed as true; the result reports the drops in excluidas and the
    // creation outcome in criacao.
    const auto feito = integracao::SubstituiTriggersIntegracao(rotinas, cn, query, consultaChave, consultaTriggers,
                                                               "PROMOCAOPRODUTO", true);
    // Removed before the later statements, which would otherwise each add an insert.
    cn.removeObserver(observador);
    EXPECT_TRUE(feito.excluidas);
    EXPECT_EQ(feito.criacao, ResultadoTriggers::Criadas);
    // Six statements, six counts of 3: the second connection never saw the drops or creations
    // before the replacement ended.
    EXPECT_THAT(vistos, ElementsAre(3, 3, 3, 3, 3, 3));
    EXPECT_EQ(itens().size(), 6u); // every insert of the other connection
    // The three drops come before the three creations, each set in INC, ALT, EXC order.
    EXPECT_THAT(gravador.comandos(),
                ElementsAre("DROP TRIGGER PROMOCAOPRODUTO_INC", "DROP TRIGGER PROMOCAOPRODUTO_ALT",
                            "DROP TRIGGER PROMOCAOPRODUTO_EXC", StartsWith("CREATE TRIGGER PROMOCAOPRODUTO_INC"),
                            StartsWith("CREATE TRIGGER PROMOCAOPRODUTO_ALT"),
                            StartsWith("CREATE TRIGGER PROMOCAOPRODUTO_EXC")));
    limpaLog();
    // The new triggers log the new key order, CODGRADE then CODPROMO.
    executa("INSERT INTO PROMOCAOPRODUTO (CODPROMO, CODPROD, CODGRADE) VALUES (50, 'P2', 'G2')");
    EXPECT_THAT(itens(), ElementsAre(item("I", "PROMOCAOPRODUTO", {"G2", "50"})));

    // The server refuses to commit triggers built on the key changed back: the old ones stay.
    const auto antes = triggersDe("PROMOCAOPRODUTO");
    executa("CREATE EXCEPTION E_SEM_DDL 'sem ddl'");
    // A commit trigger that raises E_SEM_DDL once PROMOCAOPRODUTO_INC's source passes CODPROMO
    // before CODGRADE. That is what re-creation on the key restored below would produce, so only
    // that commit fails.
    executa("CREATE TRIGGER T_SEM_DDL ON TRANSACTION COMMIT AS BEGIN IF (EXISTS(SELECT 1 FROM RDB$TRIGGERS "
            "WHERE RDB$TRIGGER_NAME = 'PROMOCAOPRODUTO_INC' AND RDB$TRIGGER_SOURCE CONTAINING 'CODPROMO, "
            "NEW.CODGRADE')) THEN EXCEPTION E_SEM_DDL; END");
    executa("ALTER TABLE PROMOCAOPRODUTO DROP CONSTRAINT PK_PROMOCAOPRODUTO");
    executa("ALTER TABLE PROMOCAOPRODUTO ADD CONSTRAINT PK_PROMOCAOPRODUTO PRIMARY KEY (CODPROMO, CODGRADE)");
    // The failure must surface as schema::Erro carrying the server's message.
    try {
        integracao::SubstituiTriggersIntegracao(rotinas, cn, query, consultaChave, consultaTriggers,
                                                "PROMOCAOPRODUTO", true);
        ADD_FAILURE() << "recriou";
    } catch (const schema::Erro& e) {
        EXPECT_THAT(e.what(), HasSubstr("sem ddl"));
    }
    // After the failure the transaction is gone, and the old triggers, still logging CODGRADE
    // first, remain.
    EXPECT_FALSE(cn.inTransaction());
    EXPECT_EQ(triggersDe("PROMOCAOPRODUTO"), antes);
    limpaLog();
    executa("INSERT INTO PROMOCAOPRODUTO (CODPROMO, CODPROD, CODGRADE) VALUES (51, 'P2', 'G3')");
    EXPECT_THAT(itens(), ElementsAre(item("I", "PROMOCAOPRODUTO", {"G3", "51"})));
}

// A second creation finds the triggers by name and returns JaExistem without sending anything.
TEST_F(TriggersIntegracao, RepeatedCreationCreatesNothing) {
    garanteNucleo();
    ASSERT_EQ(cria("UNIDADES"), ResultadoTriggers::Criadas);
    Gravador gravador(cn);
    EXPECT_EQ(cria("UNIDADES"), ResultadoTriggers::JaExistem);
    EXPECT_TRUE(gravador.comandos().empty());
}

// One trigger with any of the three names, even an unrelated before-insert one at position 5,
// makes creation return JaExistem and stays the only trigger. Each is dropped before the next name
// is tried.
TEST_F(TriggersIntegracao, AnyOneOfTheThreeStopsTheCreation) {
    garanteNucleo();
    for (const char* sufixo : {"_INC", "_ALT", "_EXC"}) {
        SCOPED_TRACE(sufixo);
        const std::string nome = std::string("UNIDADES") + sufixo;
        executa("CREATE TRIGGER " + nome + " FOR UNIDADES ACTIVE BEFORE INSERT POSITION 5 AS BEGIN END");
        EXPECT_EQ(cria("UNIDADES"), ResultadoTriggers::JaExistem);
        EXPECT_THAT(triggersDe("UNIDADES"), ElementsAre(nome));
        executa("DROP TRIGGER " + nome);
    }
}

// None of these cases sends a statement or leaves a trigger. A lowercase name finds no key, since
// the system tables hold names in uppercase, so it reports SemChavePrimaria like a table with no
// key or no table at all.
TEST_F(TriggersIntegracao, TablesThatGetNoTriggers) {
    garanteNucleo();
    const struct {
        const char* tabela;
        ResultadoTriggers resultado;
    } casos[] = {
        {"NMVGERAL", ResultadoTriggers::SemChavePrimaria},  // no primary key
        {"NAOEXISTE", ResultadoTriggers::SemChavePrimaria}, // no such table
        {"unidades", ResultadoTriggers::SemChavePrimaria},  // names as the system tables hold them
        {"MVINTEGGERAL", ResultadoTriggers::NaoPermitida},  // the change log itself
        {"MVINTEG", ResultadoTriggers::NaoPermitida},
        {"TABINTE", ResultadoTriggers::NaoPermitida},
        {"INTEGECF", ResultadoTriggers::NaoPermitida},
        {"INTEGMAQUINA", ResultadoTriggers::NaoPermitida},
        {"REGISTROSINTEGRADOS", ResultadoTriggers::NaoPermitida},
    };
    for (const auto& c : casos) {
        Gravador gravador(cn);
        EXPECT_EQ(cria(c.tabela), c.resultado) << c.tabela;
        EXPECT_TRUE(gravador.comandos().empty()) << c.tabela;
        // Looked up under the uppercase name the server stores.
        EXPECT_TRUE(triggersDe(schema::maiusculas(c.tabela)).empty()) << c.tabela;
    }
}

// A twelve-field key is more than the ten key values the trigger texts pass; creation throws an
// Erro naming the table and sends nothing.
TEST_F(TriggersIntegracao, KeyOfMoreThanTenFieldsIsRefusedByName) {
    garanteNucleo();
    Gravador gravador(cn);
    try {
        cria("PRECOSESPECIAIS");
        FAIL() << "a twelve-field key was accepted";
    } catch (const schema::Erro& e) {
        EXPECT_THAT(e.what(), HasSubstr("PRECOSESPECIAIS"));
    }
    EXPECT_TRUE(gravador.comandos().empty());
    EXPECT_TRUE(triggersDe("PRECOSESPECIAIS").empty());
    // The lookups stay usable for the next table.
    EXPECT_EQ(cria("UNIDADES"), ResultadoTriggers::Criadas);
}

// Removal drops INC, ALT and EXC in that order and returns true; once they are gone it returns
// false and sends nothing.
TEST_F(TriggersIntegracao, RemovalDropsTheThreeOnceTheyExist) {
    garanteNucleo();
    ASSERT_EQ(cria("UNIDADES"), ResultadoTriggers::Criadas);
    {
        Gravador gravador(cn);
        EXPECT_TRUE(exclui("UNIDADES"));
        EXPECT_THAT(gravador.comandos(), ElementsAre("DROP TRIGGER UNIDADES_INC", "DROP TRIGGER UNIDADES_ALT",
                                                     "DROP TRIGGER UNIDADES_EXC"));
    }
    EXPECT_TRUE(triggersDe("UNIDADES").empty());
    Gravador gravador(cn);
    EXPECT_FALSE(exclui("UNIDADES"));
    EXPECT_TRUE(gravador.comandos().empty());
}

// With UNIDADES_ALT gone, removal drops UNIDADES_INC, fails on ALT with the message shown and
// never reaches EXC, which stays. INC remains dropped, and no transaction is left open.
TEST_F(TriggersIntegracao, RemovalOfAnIncompleteSetStopsAtTheFirstMissingTrigger) {
    garanteNucleo();
    ASSERT_EQ(cria("UNIDADES"), ResultadoTriggers::Criadas);
    executa("DROP TRIGGER UNIDADES_ALT");
    try {
        exclui("UNIDADES");
        FAIL() << "dropping a missing trigger succeeded";
    } catch (const schema::Erro& e) {
        EXPECT_THAT(e.what(), StartsWith("Erro ao executar comando DROP TRIGGER UNIDADES_ALT : Motivo.: "));
    }
    EXPECT_THAT(triggersDe("UNIDADES"), ElementsAre("UNIDADES_EXC"));
    EXPECT_FALSE(cn.inTransaction());
}

} // namespace
