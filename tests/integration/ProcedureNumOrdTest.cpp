/*
 * Checks the PATUALIZANUMORD procedure, which renumbers NUMORD columns. It checks the procedure's
 * text for each server variant, and CriaProcedureNumOrd, which creates the procedure when the
 * lookup finds none and also executes it when its last argument is true. The text tests need no
 * server. The fixture tests run on a BancoIntegracao database whose PARATLM gets the INTEGGERAL
 * switch set to 0, plus a trigger that logs PEDIDOC updates into CAPTURA while the switch is 0.
 * Each fixture test compares data read before and after the call, and checks that failure comes
 * back only as a returned warning, with no transaction left open.
 */
#include "BancoIntegracao.h"

#include "integration/CriaProcedureNumOrd.h"

#include <gtest/gtest.h>

namespace {

using namespace integracaotest;
using schema::ServerVariant;

// The text that Firebird 2.x servers get, as the system has always sent it.
const std::string procedureFirebird2 =
    "create or alter procedure PATUALIZANUMORD\r"
    "as\r"
    "declare variable TABELA VARCHAR32;\r"
    "declare variable MINTEGGERAL varchar(1);\r"
    "declare variable TCAMPO VARCHAR32;\r"
    "declare variable NOMECAMPO VARCHAR32;\r"
    "begin\r"
    "   SELECT PARATLM.INTEGGERAL FROM PARATLM INTO :MINTEGGERAL;\r"
    "   IF (:MINTEGGERAL = 0) THEN\r"
    "      BEGIN\r"
    "      execute statement 'Update paratlm set INTEGGERAL = 1';\r"
    "      for\r"
    "         select TRIM(RDB$RELATION_FIELDS.rdb$relation_name),\r"
    "                TRIM(RDB$RELATION_FIELDS.rdb$field_name),\r"
    "                TRIM(rdb$fields.rdb$field_length)\r"
    "                FROM RDB$RELATION_FIELDS\r"
    "           left join rdb$fields on rdb$fields.rdb$field_name = RDB$RELATION_FIELDS.rdb$field_source\r"
    "              WHERE  RDB$RELATION_NAME NOT STARTING WITH 'RDB$'\r"
    "                 and RDB$RELATION_FIELDS.RDB$FIELD_NAME like '%NUMORD%'\r"
    "                 and rdb$relation_fields.RDB$FIELD_NAME <> 'NUMORDEM'\r"
    "                 and RDB$RELATION_FIELDS.rdb$relation_name <> 'PARACAD'\r"
    "                 and RDB$RELATION_FIELDS.rdb$relation_name <> 'MVGERAL'\r"
    "                 and RDB$RELATION_FIELDS.rdb$relation_name <> 'PARAMSPED'\r"
    "      into :TABELA,:NOMECAMPO,:TCampo Do\r"
    "        begin\r"
    "        update rdb$triggers\r"
    "           set rdb$triggers.rdb$trigger_inactive = 1\r"
    "         where rdb$triggers.rdb$trigger_type in (3,4)\r"
    "           and rdb$triggers.rdb$relation_name = :tabela\r"
    "           and rdb$triggers.rdb$trigger_inactive = 0;\r"
    "\r"
    "        if (:TCampo = 12 ) then\r"
    "          execute statement 'update ' || :TABELA || ' set '|| NOMECAMPO ||' = \"90\"|| "
    "SUBSTR('||:NOMECAMPO||',3,12) WHERE '|| NOMECAMPO|| '<> \"\"';\r"
    "\r"
    "        if (:TCampo = 15 ) then\r"
    "          execute statement 'update ' || :TABELA || ' set '|| NOMECAMPO ||' = \"90\"|| "
    "SUBSTR('||:NOMECAMPO||',3,15) WHERE '|| NOMECAMPO|| '<> \"\"';\r"
    "\r"
    "        if (:TCampo = 20 ) then\r"
    "          execute statement 'update ' || :TABELA || ' set '|| NOMECAMPO ||' = \"90\"|| "
    "SUBSTR('||:NOMECAMPO||',3,20) WHERE '|| NOMECAMPO|| '<> \"\"';\r"
    "\r"
    "        update rdb$triggers\r"
    "          set rdb$triggers.rdb$trigger_inactive = 0\r"
    "         where rdb$triggers.rdb$trigger_type in (3,4)\r"
    "           and rdb$triggers.rdb$relation_name = :tabela\r"
    "           and rdb$triggers.rdb$trigger_inactive = 1;\r"
    "\r"
    "     END\r"
    "     execute statement 'Update paratlm set Paratlm.integgeral = 0';\r"
    "   END\r"
    "end";

// The existence lookup CriaProcedureNumOrd sends first; the tests expect it as the first recorded
// statement on every call, and as the only one when the procedure already exists.
const std::string procuraProcedure =
    "select * from rdb$procedures where upper(rdb$procedure_name) = upper(\"PATUALIZANUMORD\")";

// Compared byte for byte, CR line endings included, so any change to the generated Firebird 2 text
// fails here.
TEST(TextoProcedureNumOrd, Firebird2RecebeOTextoDeSempre) {
    EXPECT_EQ(integracao::TextoProcedureNumOrd(ServerVariant::Firebird2), procedureFirebird2);
}

// The Firebird 3 text must not write rdb$triggers, use SUBSTR or contain an LF. It toggles
// triggers with alter trigger on NOMETRIGGER instead, and takes the column length minus two
// characters from the third one. A 12-character column gets "90" plus 10 characters, 12 in all,
// while 15 and 20 take 13 and 18.
TEST(TextoProcedureNumOrd, Firebird3TrocaAsEscritasNasTabelasDoSistemaEOSubstr) {
    const auto texto = integracao::TextoProcedureNumOrd(ServerVariant::Firebird3);
    // Streaming the searched text names the one that failed.
    for (auto ausente : {"update rdb$triggers", "SUBSTR('", "\n"})
        EXPECT_EQ(texto.find(ausente), std::string::npos) << ausente;
    for (auto presente :
         {"execute statement 'alter trigger ' || :NOMETRIGGER || ' inactive';",
          "execute statement 'alter trigger ' || :NOMETRIGGER || ' active';",
          "SUBSTRING('||:NOMECAMPO||' FROM 3 FOR 10)", "SUBSTRING('||:NOMECAMPO||' FROM 3 FOR 13)",
          "SUBSTRING('||:NOMECAMPO||' FROM 3 FOR 18)"})
        EXPECT_NE(texto.find(presente), std::string::npos) << presente;
}

// The demo database with change capture switched on, as the configuration's OK leaves it,
// and a capture trigger on PEDIDOC that records updates while the switch reads 0.
class CriaProcedureNumOrdTest : public ::testing::Test {
protected:
    // The COMMIT makes the new column and table usable by the statements after it. SET TERM lets
    // the trigger body keep its semicolons. ORCCABE order 2 gets an empty NUMORD so the
    // renumbering test can check that empty values stay.
    CriaProcedureNumOrdTest() {
        b.executa(R"(
            ALTER TABLE PARATLM ADD INTEGGERAL INTEIRO;
            CREATE TABLE CAPTURA (TABELA VARCHAR30);
            COMMIT;
            UPDATE PARATLM SET INTEGGERAL = 0;
            UPDATE ORCCABE SET NUMORD = '' WHERE NUMORC = 2;
            SET TERM ^;
            CREATE TRIGGER PEDIDOC_ALT FOR PEDIDOC ACTIVE AFTER UPDATE POSITION 10 AS
            BEGIN IF ((SELECT MAX(INTEGGERAL) FROM PARATLM) = 0) THEN INSERT INTO CAPTURA VALUES ('PEDIDOC'); END^
            SET TERM ;^
        )");
    }

    // One database per test; its connection cn and rotinas are what CriaProcedureNumOrd receives.
    BancoIntegracao b;
};

// With false the procedure is only created: the recorded statements are the lookup and the
// creation text, the stored source matches that text, and PEDIDOC keeps its numbers.
TEST_F(CriaProcedureNumOrdTest, CriaQuandoFaltaSemExecutarEGuardaOTextoComoEnviado) {
    const auto pedidos = b.linhas("SELECT NUMORD FROM PEDIDOC ORDER BY 1");
    Gravador gravador(b.cn);

    EXPECT_EQ(integracao::CriaProcedureNumOrd(b.rotinas, b.cn, false), std::nullopt);

    // The text is picked by the variant the server reports, so the expectation holds on either
    // Firebird version.
    const auto texto = integracao::TextoProcedureNumOrd(b.rotinas.variante(b.cn));
    EXPECT_EQ(gravador.textos(), (std::vector<std::string>{procuraProcedure, texto}));
    // The stored source starts at "declare", the first word after the procedure header, so the
    // expected source is cut from there with corpoGuardado.
    EXPECT_EQ(
        b.texto(
            "SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PATUALIZANUMORD'"),
        corpoGuardado(texto, "declare"));
    EXPECT_EQ(b.linhas("SELECT NUMORD FROM PEDIDOC ORDER BY 1"), pedidos);
    EXPECT_FALSE(b.cn.inTransaction());

    // An existing procedure is left as it is.
    Gravador segunda(b.cn);
    EXPECT_EQ(integracao::CriaProcedureNumOrd(b.rotinas, b.cn, false), std::nullopt);
    EXPECT_EQ(segunda.textos(), std::vector<std::string>{procuraProcedure});
}

// With true the procedure is created and executed. PEDIDOFILIAL's CHECK accepts both prefixes, so
// its update succeeds: '010000000009' becomes "90" plus the value from its third character,
// "900000000009".
TEST_F(CriaProcedureNumOrdTest, RenumeraAsColunasNumOrdDe12_15E20Caracteres) {
    // A table whose CHECK constraint takes the new numbers as well as the old ones.
    b.executa(R"(
        CREATE TABLE PEDIDOFILIAL (NUMORD CHAR12 CHECK (NUMORD STARTING WITH '01' OR NUMORD STARTING WITH '90'));
        COMMIT;
        INSERT INTO PEDIDOFILIAL VALUES ('010000000009');
    )");
    // Left alone: 10 characters, NUMORDEM, and the tables the renumbering leaves out.
    const char* inalterados[] = {
        "SELECT NUMORDORC FROM ORCCABE ORDER BY NUMORC",
        "SELECT NUMORDPDV FROM VENDPDV ORDER BY NUMCUPOM, ITEM",
        "SELECT NUMORDEM FROM PRODUCAO",
        "SELECT ULTNUMORD FROM PARACAD",
        "SELECT NUMORDLIVRO FROM PARAMSPED ORDER BY CODEMPRESA",
        "SELECT NUMORD FROM MVGERAL ORDER BY SEQUENCIA",
    };
    // Snapshots of the columns that must not change; each is later required to be non-empty, so
    // the comparison cannot pass on empty results.
    std::vector<std::vector<std::string>> antes;
    for (auto consulta : inalterados)
        antes.push_back(b.linhas(consulta));

    Gravador gravador(b.cn);
    EXPECT_EQ(integracao::CriaProcedureNumOrd(b.rotinas, b.cn, true), std::nullopt);
    EXPECT_EQ(gravador.textos().back(), "Execute Procedure PATUALIZANUMORD");

    // 12, 15 and 20 characters: "90" and the value from its third character; empty and
    // NULL values stay.
    const std::pair<const char*, std::vector<std::string>> renumerados[] = {
        {"SELECT NUMORD FROM PEDIDOC ORDER BY CODEMPRESA, NUMORD",
         {"900000000001", "900000000002", "900000000003", "900000000001", "900000000002"}},
        {"SELECT NUMORD FROM ORCCABE ORDER BY NUMORC", {"900000000003", ""}},
        {"SELECT DISTINCT NUMORD FROM DOCUREC ORDER BY 1", {"<null>", "900000000001", "900000000003"}},
        {"SELECT NUMORD FROM PEDIDOFILIAL", {"900000000009"}},
        {"SELECT NUMORDCOMPRA FROM OCCABEC ORDER BY NUMOC", {"90OC00000000001", "90OC00000000001"}},
        {"SELECT NUMORD FROM RASTREAMENTO", {"900000000001"}},
        {"SELECT NUMORDSERVICO FROM OS_CABEC", {"90OS0000000000000001"}},
        {"SELECT NUMORDSERVICO FROM ITEMOS", {"90OS0000000000000001"}},
    };
    for (const auto& [consulta, valores] : renumerados)
        EXPECT_EQ(b.linhas(consulta), valores) << consulta;
    for (std::size_t i = 0; i < std::size(inalterados); ++i) {
        EXPECT_FALSE(antes[i].empty()) << inalterados[i];
        EXPECT_EQ(b.linhas(inalterados[i]), antes[i]) << inalterados[i];
    }

    // Capture was suspended meanwhile and is on again; the update triggers are active again.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM CAPTURA"), 0);
    // The procedure's last step puts the switch back to 0.
    EXPECT_EQ(b.inteiro("SELECT MAX(INTEGGERAL) FROM PARATLM"), 0);
    EXPECT_EQ(b.linhas("SELECT RDB$TRIGGER_NAME, RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                       "WHERE RDB$RELATION_NAME = 'PEDIDOC' ORDER BY 1"),
              (std::vector<std::string>{"PEDIDOC_ALT|0", "PEDIDOC_BU0|0"}));
    // An update after the run is captured again, so the trigger and the switch both work once
    // more.
    b.executa("UPDATE PEDIDOC SET OBSERVACAO = 'x' WHERE NUMORD = '900000000002' AND CODEMPRESA = '01';");
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM CAPTURA"), 1);
    // The CHECK still refuses a prefix it never allowed, so the constraint survived the run; falha
    // returns a non-empty text when the statement fails.
    EXPECT_NE(b.falha("INSERT INTO PEDIDOFILIAL VALUES ('020000000001');"), "");
}

// With the switch already at 1 the procedure's IF (:MINTEGGERAL = 0) is false, so the execution
// rewrites no rows and leaves the switch at 1.
TEST_F(CriaProcedureNumOrdTest, ComCapturaSuspensaNadaMuda) {
    b.executa("UPDATE PARATLM SET INTEGGERAL = 1;");
    const auto pedidos = b.linhas("SELECT NUMORD FROM PEDIDOC ORDER BY 1");

    EXPECT_EQ(integracao::CriaProcedureNumOrd(b.rotinas, b.cn, true), std::nullopt);

    EXPECT_EQ(b.linhas("SELECT NUMORD FROM PEDIDOC ORDER BY 1"), pedidos);
    EXPECT_EQ(b.inteiro("SELECT MAX(INTEGGERAL) FROM PARATLM"), 1);
}

// PEDIDOFILIAL's trigger raises E_NUMORD_FILIAL on any value starting with "90", so execution
// fails mid-run; the call returns the warning instead of throwing.
TEST_F(CriaProcedureNumOrdTest, FalhaVoltaComoAvisoComTudoDesfeito) {
    // The renumbering breaks on a table whose numbers must keep their branch.
    b.executa(R"(
        CREATE EXCEPTION E_NUMORD_FILIAL 'numero de outra filial';
        CREATE TABLE PEDIDOFILIAL (NUMORD CHAR12);
        SET TERM ^;
        CREATE TRIGGER PEDIDOFILIAL_BIU FOR PEDIDOFILIAL ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS
        BEGIN IF (NEW.NUMORD STARTING WITH '90') THEN EXCEPTION E_NUMORD_FILIAL; END^
        SET TERM ;^
        COMMIT;
        INSERT INTO PEDIDOFILIAL VALUES ('010000000009');
    )");
    const auto pedidos = b.linhas("SELECT NUMORD FROM PEDIDOC ORDER BY 1");

    const auto aviso = integracao::CriaProcedureNumOrd(b.rotinas, b.cn, true);

    ASSERT_TRUE(aviso.has_value());
    // rfind from position 0 can only match at the start, so this is a prefix test; the server's
    // reason follows "Motivo: ".
    EXPECT_EQ(aviso->rfind("Erro ao criar/executar procedure PAtualizaNumOrd.\rMotivo: ", 0), 0u) << *aviso;
    EXPECT_NE(aviso->find("E_NUMORD_FILIAL"), std::string::npos) << *aviso;
    EXPECT_FALSE(b.cn.inTransaction());
    // The procedure was created in the same transaction: it went with the rest.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PATUALIZANUMORD'"),
              0);
    EXPECT_EQ(b.linhas("SELECT NUMORD FROM PEDIDOC ORDER BY 1"), pedidos);
    // The procedure's switch to 1 was undone with the rest.
    EXPECT_EQ(b.inteiro("SELECT MAX(INTEGGERAL) FROM PARATLM"), 0);
}

// The procedure reads PARATLM.INTEGGERAL, so without that column its creation fails; the warning
// names the column and no procedure is left.
TEST(CriaProcedureNumOrd, SemAChaveDeCapturaNaoCompilaEAvisa) {
    BancoIntegracao b; // PARATLM without INTEGGERAL, as before the first OK

    const auto aviso = integracao::CriaProcedureNumOrd(b.rotinas, b.cn, false);

    ASSERT_TRUE(aviso.has_value());
    EXPECT_EQ(aviso->rfind("Erro ao criar/executar procedure PAtualizaNumOrd.\rMotivo: ", 0), 0u) << *aviso;
    EXPECT_NE(aviso->find("INTEGGERAL"), std::string::npos) << *aviso;
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PATUALIZANUMORD'"),
              0);
}

} // namespace
