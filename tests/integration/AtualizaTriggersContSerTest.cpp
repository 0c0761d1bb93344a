/*
 * Checks that AtualizaTriggersContSer rewrites the serial-count triggers of MVGERAL with exact
 * texts, in the order before-insert, before-update, before-delete. The rewritten triggers skip
 * PChecaQuantidadeSeries for movements whose INTEGOFFLINE is 'S', and they still check every other
 * movement. The three string constants are the statements the call must send, compared character
 * by character with what Gravador records. A trigger that is missing from the database is not
 * created again.
 */
#include "BancoIntegracao.h"

#include "integration/AtualizaTriggersContSer.h"

#include <gtest/gtest.h>

namespace {

using namespace integracaotest;

// Lines end in bare \r and string literals use double quotes; both are part of the expected text,
// so changing either breaks the comparison.
const std::string biContSer = " CREATE OR ALTER TRIGGER MVGERAL_BI_CONTSER FOR MVGERAL\r"
                              " ACTIVE BEFORE INSERT POSITION 0\r"
                              " AS\r"
                              " BEGIN\r"
                              "    If (COALESCE(NEW.INTEGOFFLINE,\"N\") <> \"S\") Then\r"
                              "       execute procedure PChecaQuantidadeSeries(New.CodEmpresa,\r"
                              "                                                New.CodigoAgente,\r"
                              "                                                New.Documento,\r"
                              "                                                New.CodProd,\r"
                              "                                                New.TipoMov,\r"
                              "                                                New.Quantidade);\r"
                              " END";
// Besides the INTEGOFFLINE mark, the check is also skipped when the old or the new Turno equals
// "%".
const std::string buContSer = " CREATE OR ALTER TRIGGER MVGERAL_BU_CONTSER FOR MVGERAL\r"
                              " ACTIVE BEFORE UPDATE POSITION 0\r"
                              " AS\r"
                              " BEGIN\r"
                              "    If ((Old.Turno is Null or Old.Turno <> \"%\")  And\r"
                              "        (New.Turno is Null or New.Turno <> \"%\")  And\r"
                              "        (COALESCE(NEW.INTEGOFFLINE,\"N\") <> \"S\")) Then\r"
                              "       execute procedure PChecaQuantidadeSeries(New.CodEmpresa,\r"
                              "                                                New.CodigoAgente,\r"
                              "                                                New.Documento,\r"
                              "                                                New.CodProd,\r"
                              "                                                New.TipoMov,\r"
                              "                                                New.Quantidade);\r"
                              " END";
// The delete trigger reads the Old row and passes a quantity of 0.
const std::string bdContSer = " CREATE OR ALTER TRIGGER MVGERAL_BD_CONTSER FOR MVGERAL\r"
                              " ACTIVE BEFORE DELETE POSITION 0\r"
                              " AS\r"
                              " BEGIN\r"
                              "    If (COALESCE(OLD.INTEGOFFLINE,\"N\") <> \"S\") Then\r"
                              "       execute procedure PChecaQuantidadeSeries(Old.CodEmpresa,\r"
                              "                                                Old.CodigoAgente,\r"
                              "                                                Old.Documento,\r"
                              "                                                Old.CodProd,\r"
                              "                                                Old.TipoMov,0);\r"
                              " END";

// A stock movement of the serial-controlled product 00000005 with no serial numbers.
std::string movimento(const std::string& documento, const std::string& integOffline) {
    // integOffline is pasted into the SQL unquoted, so callers pass a quoted literal such as 'S'
    // or the word NULL.
    return "INSERT INTO MVGERAL (CODEMPRESA, CODIGOAGENTE, DOCUMENTO, TIPOMOV, CODPROD, CODGRADE, "
           "QUANTIDADE, "
           "INTEGOFFLINE) VALUES ('01', 'FORN0001', '" +
           documento + "', 'E', '00000005', 'U', 1, " + integOffline + ");";
}

class AtualizaTriggersContSerTest : public ::testing::Test {
protected:
    // The rewritten triggers read INTEGOFFLINE, so the column must exist before they are created.
    AtualizaTriggersContSerTest() { b.executa("ALTER TABLE MVGERAL ADD INTEGOFFLINE VARCHAR1;"); }

    // The leading space is part of the match, because the expected statements begin with one.
    std::vector<std::string> criacoes(const Gravador& gravador) {
        return gravador.comecandoCom({" CREATE OR ALTER TRIGGER"});
    }

    BancoIntegracao b;
};

TEST_F(AtualizaTriggersContSerTest, ReescreveOsTresTriggersNaOrdemComOsTextosExatos) {
    Gravador gravador(b.cn);
    integracao::AtualizaTriggersContSer(b.rotinas, b.cn, b.query);

    EXPECT_EQ(criacoes(gravador), (std::vector<std::string>{biContSer, buContSer, bdContSer}));
    // The source stored in RDB$TRIGGERS must match what corpoGuardado derives from the sent
    // statement with the "AS\r" marker.
    EXPECT_EQ(b.fonteTrigger("MVGERAL_BI_CONTSER"), corpoGuardado(biContSer, "AS\r"));
    EXPECT_EQ(b.fonteTrigger("MVGERAL_BU_CONTSER"), corpoGuardado(buContSer, "AS\r"));
    EXPECT_EQ(b.fonteTrigger("MVGERAL_BD_CONTSER"), corpoGuardado(bdContSer, "AS\r"));
    // All three triggers must also be active after the rewrite.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'MVGERAL' "
                        "AND RDB$TRIGGER_NAME CONTAINING 'CONTSER' AND RDB$TRIGGER_INACTIVE = 0"),
              3);
}

TEST_F(AtualizaTriggersContSerTest, MovimentoDaIntegracaoPulaAChecagemDeSeries) {
    // The ERP's own triggers check the serial numbers of every movement.
    EXPECT_NE(b.falha(movimento("INT0000001", "'S'")).find("E_QTDE_SERIES"), std::string::npos);

    integracao::AtualizaTriggersContSer(b.rotinas, b.cn, b.query);

    // falha returns an empty string when the statement succeeds.
    EXPECT_EQ(b.falha(movimento("INT0000001", "'S'")), "");
    // The update and the delete go through the rewritten BU and BD triggers, which must let the
    // marked movement through as well.
    b.executa("UPDATE MVGERAL SET QUANTIDADE = 3 WHERE DOCUMENTO = 'INT0000001';"
              "DELETE FROM MVGERAL WHERE DOCUMENTO = 'INT0000001';");
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM MVGERAL WHERE DOCUMENTO = 'INT0000001'"), 0);
    // Movements of the ERP are still checked.
    for (auto marca : {"NULL", "'N'"})
        EXPECT_NE(b.falha(movimento("ERP0000001", marca)).find("E_QTDE_SERIES"), std::string::npos) << marca;
}

TEST_F(AtualizaTriggersContSerTest, SoReescreveOsTriggersQueExistem) {
    // Only MVGERAL_BU_CONTSER is left, so exactly one statement must be sent and the two dropped
    // triggers must stay absent.
    b.executa("DROP TRIGGER MVGERAL_BI_CONTSER; DROP TRIGGER MVGERAL_BD_CONTSER;");
    Gravador gravador(b.cn);

    integracao::AtualizaTriggersContSer(b.rotinas, b.cn, b.query);

    EXPECT_EQ(criacoes(gravador), std::vector<std::string>{buContSer});
    EXPECT_EQ(b.linhas("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'MVGERAL' "
                       "AND RDB$TRIGGER_NAME CONTAINING 'CONTSER'"),
              std::vector<std::string>{"MVGERAL_BU_CONTSER"});
}

} // namespace
