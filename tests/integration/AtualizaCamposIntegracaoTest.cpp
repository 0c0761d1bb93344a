/*
 * Runs the integration schema upgrade against real Firebird databases: the demo database, an older
 * layout built from SQL, and databases broken on purpose. The checks read the RDB$ system tables
 * for fields, domains, NOT NULL flags, defaults, keys, index segments, generators and triggers,
 * and they also check the data kept or filled. A Gravador on the connection records every
 * statement sent, so tests can assert what was sent, what was skipped and how much. The failure
 * tests check the wrapped ErroAtualizacaoCampos text, its adicionouDataSinc flag, where the run
 * stopped, and that the next run resumes once the cause is removed.
 */
#include "BancoIntegracao.h"

#include "integration/AtualizaCamposIntegracao.h"
#include "integration/AtualizaDataSincTransfEstoque.h"
#include "integration/AtualizaFuncionalidades.h"
#include "integration/CatalogoFuncionalidades.h"

#include "support/BesideExecutable.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace integracaotest;
using integracao::AtualizaCamposIntegracao;
using integracao::ErroAtualizacaoCampos;
using Linhas = std::vector<std::string>;

// The fields of a table in their order: name, domain, NOT NULL flag, default.
Linhas campos(BancoIntegracao& b, const std::string& tabela) {
    // The table name is pasted into the SQL. Each row comes back as its columns joined by "|",
    // with "<null>" for NULL, so a NULL flag of 1 means NOT NULL.
    return b.linhas("SELECT RDB$FIELD_NAME, RDB$FIELD_SOURCE, RDB$NULL_FLAG, RDB$DEFAULT_SOURCE FROM "
                    "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" +
                    tabela + "' ORDER BY RDB$FIELD_POSITION");
}

// The segments of the indices (primary keys included) that the condition selects.
Linhas segmentos(BancoIntegracao& b, const std::string& condicao) {
    // Ordering by index name and then segment position lists each key's fields in key order.
    return b.linhas("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, S.RDB$FIELD_NAME FROM RDB$INDICES I "
                    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE " +
                    condicao + " ORDER BY 1, S.RDB$FIELD_POSITION");
}

// The statements that change the structure, but for the rewrites of trigger and procedure
// texts (CREATE OR ALTER), which the upgrade sends on every run.
Linhas ddl(const Gravador& gravador) {
    // A prefix of 15 characters is exactly the length of "CREATE OR ALTER". Shorter statements are
    // compared whole, because substr stops at the end of the string.
    Linhas out;
    for (const auto& sql : gravador.comecandoCom({"CREATE", "ALTER", "DROP", "SET GENERATOR"}))
        if (!schema::mesmoTexto(sql.substr(0, 15), "CREATE OR ALTER"))
            out.push_back(sql);
    return out;
}

// Every ErroAtualizacaoCampos message starts with this prefix.
const char* const prefixoErro = "Erro ao atualizar campos. Motivo: ";

// ---------------------------------------------------------------------------------------------
// The demo database: the ERP with the three presumed tables and their seed, nothing more

TEST(AtualizaCamposIntegracao, CriaOEsquemaDeIntegracaoNumaBaseSemEle) {
    BancoIntegracao b;
    // The count before the run lets a later check prove that rows were removed.
    const auto itensAntes = b.inteiro("SELECT COUNT(*) FROM MVINTEGGERAL");
    std::vector<std::tuple<int, int, std::string>> progresso;
    Gravador gravador(b.cn);

    // The callback receives the step number, the total and a description, and it records all three
    // for the checks below.
    const auto resultado = AtualizaCamposIntegracao(b.rotinas, b.cn, b.query,
                                                    [&](int passo, int total, std::string_view descricao) {
                                                        progresso.emplace_back(passo, total, descricao);
                                                    });

    EXPECT_FALSE(resultado.dataSincExistia);
    EXPECT_TRUE(resultado.dataSincPendente);
    // PATUALIZANUMORD reads the capture switch: the switch comes first, new and on, and the
    // procedure is made without a warning.
    EXPECT_EQ(resultado.avisos, Linhas{});
    EXPECT_EQ(b.linhas("SELECT INTEGGERAL FROM PARATLM"), Linhas{"0"});
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PATUALIZANUMORD'"),
              1);
    // On this database the run reports 27 steps, numbered from 1 with the total always 73, and
    // each step has a description.
    ASSERT_EQ(progresso.size(), 27u);
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(std::get<0>(progresso[i]), i + 1);
        EXPECT_EQ(std::get<1>(progresso[i]), 73);
        EXPECT_FALSE(std::get<2>(progresso[i]).empty());
    }
    // Neither success nor failure may leave a transaction open on the caller's connection.
    EXPECT_FALSE(b.cn.inTransaction());
    // PARAWEB comes with its first field; the others are added to it step by step.
    EXPECT_EQ(gravador.comecandoCom({"CREATE TABLE PARAWEB"}),
              Linhas{"CREATE TABLE PARAWEB(NROREGSINC INTEIRO )"});

    // Each entry lists name|domain|NOT NULL flag|default in field position order.
    const std::map<std::string, Linhas> esperados = {
        {"PARAWEB",
         {"NROREGSINC|INTEIRO|<null>|<null>",
          "NRODIASPERMANINF|INTEIRO|<null>|<null>",
          "CLIENTESERVIDOR|VARCHAR8|<null>|<null>",
          "INTEGRECEBER|VARCHAR1|<null>|<null>",
          "INTEGPAGAR|VARCHAR1|<null>|<null>",
          "INTEGBANCO|VARCHAR1|<null>|DEFAULT 'N'",
          "EMAILERRO|VARCHAR100|<null>|<null>",
          "DATAHORAENVIOEMAILERRO|DATA|<null>|<null>",
          "UTILIZAINTEGWEBSERVICE|VARCHAR1|<null>|DEFAULT 'N'",
          "CADASTROFILIAISCENTRALIZADOR|INTEIRO|<null>|<null>",
          "EMAILERROCLIENTE|BLOB50|<null>|<null>",
          "ENVIAEMAILSUPORTE|INTEIRO|<null>|DEFAULT '0'",
          "USUARIOEMAIL|VARCHAR100|<null>|<null>",
          "SENHAEMAIL|VARCHAR100|<null>|<null>",
          "HOSTEMAIL|VARCHAR100|<null>|<null>",
          "REMETENTE|VARCHAR100|<null>|<null>",
          "USASSL|INTEIRO|<null>|DEFAULT '0'",
          "PORTAEMAIL|INTEIRO|<null>|DEFAULT '587'",
          "QTDREGISTROSFILA|INTEIRO|<null>|<null>",
          "DATAULTIMALIMPEZA|DATA|<null>|<null>"}},
        {"MVINTEGGERAL",
         {"ORDEM|INTEIRO|1|<null>", "ACAO|VARCHAR1|<null>|<null>", "TABELA|VARCHAR30|<null>|<null>",
          "CHAVE0|VARCHAR50|<null>|<null>", "CHAVE1|VARCHAR50|<null>|<null>",
          "CHAVE2|VARCHAR30|<null>|<null>", "CHAVE3|VARCHAR30|<null>|<null>",
          "CHAVE4|VARCHAR30|<null>|<null>", "CHAVE5|VARCHAR30|<null>|<null>",
          "CHAVE6|VARCHAR30|<null>|<null>", "CHAVE7|VARCHAR30|<null>|<null>",
          "CHAVE8|VARCHAR30|<null>|<null>", "CHAVE9|VARCHAR30|<null>|<null>",
          "INCINTEGMAQUINA|VARCHAR1|<null>|DEFAULT 'S'", "ATUALIZARCAMPOS|VARCHAR500|<null>|<null>"}},
        {"INTEGMAQUINA",
         {"ORDEM|INTEIRO|1|<null>", "MAQUINA|CHAR40|1|<null>", "ATUALIZOU|VARCHAR1|<null>|<null>",
          "DATAATUAL|DATA|<null>|<null>", "IDSINC|INTEIRO|<null>|<null>",
          "MAQUINAECF|VARCHAR4|1|DEFAULT '0000'"}},
        {"IGFMAQUINA",
         {"MAQUINA|VARCHAR40|1|<null>", "INTERVALO|VARCHAR5|<null>|<null>", "ULTRECEB|DATA|<null>|<null>",
          "ULTENVIO|DATA|<null>|<null>", "QTDREGRECEB|INTEIRO|<null>|<null>",
          "MAQUINAECF|VARCHAR4|1|DEFAULT '0000'"}},
        {"INTEGRECEB",
         {"CODEMPRESA|CHAR2|1|<null>", "ORDEM|INTEIRO|1|<null>", "TABELA|VARCHAR50|<null>|<null>",
          "CHAVE|VARCHAR250|<null>|<null>", "MAQUINAECF|VARCHAR4|1|DEFAULT '0000'"}},
        {"INTEGERRO",
         {"CODEMPRESA|CHAR2|1|<null>", "IDINTEGERRO|INTEIRO|1|<null>", "DATAERRO|DATA|<null>|<null>",
          "MSGERRO|BLOB50|<null>|<null>", "CONFERIDO|VARCHAR1|<null>|DEFAULT 'N'",
          "MAQUINAECF|VARCHAR4|1|DEFAULT '0000'"}},
        {"MVINTEGTRANSFEST",
         {"DATATRANSFERENCIA|DATA|1|<null>", "DOCUMENTO|CHAR10|1|<null>", "EMPRESAORIGEM|CHAR2|1|<null>",
          "EMPRESADESTINO|CHAR2|1|<null>", "CODPROD|CHAR8|1|<null>", "CODGRADE|GRADE|1|<null>",
          "DATASINC|DATA|<null>|<null>"}},
        {"MVINTEGTRANSF_EST",
         {"ID_TRANSF_ESTOQUE|INTEIRO|1|<null>", "CODEMPRESA_ORIGEM|CHAR2|1|<null>",
          "CODEMPRESA_DESTINO|CHAR2|1|<null>", "DATASINC|DATA|<null>|<null>"}},
        {"PRECOOPERADORAOFFLINE",
         {"REFERENCIA|CHAR20|1|<null>", "CODTVENDA|CHAR4|1|<null>", "NUMEROPARCELAS|INTEIRO|1|DEFAULT '0'",
          "INICIOVIGENCIA|DATA|1|<null>", "TABELA|CHAR5|1|<null>", "PRECO|NUMERICO|<null>|<null>",
          "CODPROD|VARCHAR6|<null>|<null>", "CODPROMO|INTEIRO|1|DEFAULT '0'",
          "CODSERV|CHAR6|1|DEFAULT '000000'"}},
        // The first field of a table comes with the table, without a default.
        {"FILAINTEGOFFLINE",
         {"ID|INTEIRO|1|<null>", "ID_ORIGEM|INTEIRO|1|DEFAULT '0'", "CODEMPRESA|VARCHAR2|1|<null>",
          "MAQUINA|VARCHAR4|<null>|<null>", "ACAO|VARCHAR1|<null>|<null>",
          "STATUS|INTEIRO|<null>|DEFAULT '0'", "TABELA|VARCHAR100|<null>|<null>", "SCRIPT|BLOB50|1|<null>",
          "DATA_INCLUSAO|DATA|<null>|<null>", "DATA_EXECUCAO|DATA|<null>|<null>",
          "MSG_ERRO|VARCHAR500|<null>|<null>"}},
        {"FILAINTEGOFFLINE_CAMPOS",
         {"ID|INTEIRO|1|<null>", "ID_FILA|INTEIRO|1|DEFAULT '0'", "CAMPO|VARCHAR100|1|<null>",
          "TIPO|VARCHAR1|<null>|<null>", "CAMPOSTRING|VARCHAR1600|<null>|<null>",
          "CAMPOCHAR|VARCHAR1|<null>|DEFAULT '0'", "CAMPODATE|DATA|<null>|<null>",
          "CAMPOINTEGER|INTEIRO|<null>|<null>", "CAMPOFLOAT|NUMERICO|<null>|<null>",
          "CAMPOBLOB|BLOB50|<null>|<null>"}},
        {"REGISTROSINTEGRADOS",
         {"ORDEM|INTEIRO|1|<null>", "MAQUINA|CHAR40|1|<null>", "MAQUINAECF|VARCHAR4|1|<null>",
          "DATAINTEG|DATA|1|<null>"}},
    };
    // The table name is streamed so a failure says which table differs.
    for (const auto& [tabela, linhas] : esperados)
        EXPECT_EQ(campos(b, tabela), linhas) << tabela;
    // These are the columns the upgrade adds to ERP tables outside the MVINTEG tables.
    EXPECT_EQ(
        b.linhas("SELECT RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS "
                 "WHERE RDB$FIELD_NAME IN ('DATASINC', 'INTEGOFFLINE') AND RDB$RELATION_NAME NOT STARTING "
                 "WITH 'MVINTEG' ORDER BY 1"),
        (Linhas{"MVGERAL|INTEGOFFLINE|VARCHAR1", "PEDIDOC|DATASINC|DATA", "TRANSFESTOQUE|DATASINC|DATA",
                "TRANSF_ESTOQUE|DATASINC|DATA"}));

    // Several keys include MAQUINAECF, so rows from different machines with the same other values
    // stay distinct.
    EXPECT_EQ(segmentos(b, "I.RDB$INDEX_NAME STARTING WITH 'PK_' AND I.RDB$RELATION_NAME IN ('MVINTEGGERAL', "
                           "'INTEGMAQUINA', 'IGFMAQUINA', 'INTEGRECEB', 'INTEGERRO', 'MVINTEGTRANSFEST', "
                           "'MVINTEGTRANSF_EST', 'PRECOOPERADORAOFFLINE', 'FILAINTEGOFFLINE', "
                           "'FILAINTEGOFFLINE_CAMPOS', 'REGISTROSINTEGRADOS')"),
              (Linhas{"PK_FILAINTEGOFFLINE|FILAINTEGOFFLINE|ID",
                      "PK_FILAINTEGOFFLINE_CAMPOS|FILAINTEGOFFLINE_CAMPOS|ID",
                      "PK_IGFMAQUINA|IGFMAQUINA|MAQUINA",
                      "PK_IGFMAQUINA|IGFMAQUINA|MAQUINAECF",
                      "PK_INTEGERRO|INTEGERRO|CODEMPRESA",
                      "PK_INTEGERRO|INTEGERRO|IDINTEGERRO",
                      "PK_INTEGERRO|INTEGERRO|MAQUINAECF",
                      "PK_INTEGMAQUINA|INTEGMAQUINA|ORDEM",
                      "PK_INTEGMAQUINA|INTEGMAQUINA|MAQUINA",
                      "PK_INTEGMAQUINA|INTEGMAQUINA|MAQUINAECF",
                      "PK_INTEGRECEB|INTEGRECEB|CODEMPRESA",
                      "PK_INTEGRECEB|INTEGRECEB|ORDEM",
                      "PK_INTEGRECEB|INTEGRECEB|MAQUINAECF",
                      "PK_MVINTEGGERAL|MVINTEGGERAL|ORDEM",
                      "PK_MVINTEGTRANSFEST|MVINTEGTRANSFEST|DATATRANSFERENCIA",
                      "PK_MVINTEGTRANSFEST|MVINTEGTRANSFEST|DOCUMENTO",
                      "PK_MVINTEGTRANSFEST|MVINTEGTRANSFEST|EMPRESAORIGEM",
                      "PK_MVINTEGTRANSFEST|MVINTEGTRANSFEST|EMPRESADESTINO",
                      "PK_MVINTEGTRANSFEST|MVINTEGTRANSFEST|CODPROD",
                      "PK_MVINTEGTRANSFEST|MVINTEGTRANSFEST|CODGRADE",
                      "PK_MVINTEGTRANSF_EST|MVINTEGTRANSF_EST|ID_TRANSF_ESTOQUE",
                      "PK_MVINTEGTRANSF_EST|MVINTEGTRANSF_EST|CODEMPRESA_ORIGEM",
                      "PK_MVINTEGTRANSF_EST|MVINTEGTRANSF_EST|CODEMPRESA_DESTINO",
                      "PK_PRECOOPERADORAOFFLINE|PRECOOPERADORAOFFLINE|REFERENCIA",
                      "PK_PRECOOPERADORAOFFLINE|PRECOOPERADORAOFFLINE|CODTVENDA",
                      "PK_PRECOOPERADORAOFFLINE|PRECOOPERADORAOFFLINE|NUMEROPARCELAS",
                      "PK_PRECOOPERADORAOFFLINE|PRECOOPERADORAOFFLINE|INICIOVIGENCIA",
                      "PK_PRECOOPERADORAOFFLINE|PRECOOPERADORAOFFLINE|TABELA",
                      "PK_PRECOOPERADORAOFFLINE|PRECOOPERADORAOFFLINE|CODPROMO",
                      "PK_PRECOOPERADORAOFFLINE|PRECOOPERADORAOFFLINE|CODSERV",
                      "PK_REGISTROSINTEGRADOS|REGISTROSINTEGRADOS|ORDEM",
                      "PK_REGISTROSINTEGRADOS|REGISTROSINTEGRADOS|MAQUINA",
                      "PK_REGISTROSINTEGRADOS|REGISTROSINTEGRADOS|MAQUINAECF"}));
    const auto indices =
        segmentos(b, "I.RDB$INDEX_NAME IN ('IDXINTMAQATUALIZ', 'IDXINTMAQORDEM', "
                     "'IGFMAQUINA_IDX1', 'MVINTEGGERAL_IDX1', 'INTEGMAQUINA_IDX1', 'INTEGERRO_IDX1', "
                     "'FILAINTEGOFFLINE_CAMPOS_IDX1', 'FILAINTEGOFFLINE_IDX1', 'FILAINTEGOFFLINE_IDX2')");
    EXPECT_EQ(indices, (Linhas{"FILAINTEGOFFLINE_CAMPOS_IDX1|FILAINTEGOFFLINE_CAMPOS|ID_FILA",
                               "FILAINTEGOFFLINE_IDX1|FILAINTEGOFFLINE|ID_ORIGEM",
                               "FILAINTEGOFFLINE_IDX1|FILAINTEGOFFLINE|CODEMPRESA",
                               "FILAINTEGOFFLINE_IDX1|FILAINTEGOFFLINE|MAQUINA",
                               "FILAINTEGOFFLINE_IDX1|FILAINTEGOFFLINE|TABELA",
                               "FILAINTEGOFFLINE_IDX2|FILAINTEGOFFLINE|CODEMPRESA",
                               "FILAINTEGOFFLINE_IDX2|FILAINTEGOFFLINE|MAQUINA",
                               "FILAINTEGOFFLINE_IDX2|FILAINTEGOFFLINE|STATUS",
                               "IDXINTMAQATUALIZ|INTEGMAQUINA|MAQUINA",
                               "IDXINTMAQATUALIZ|INTEGMAQUINA|ATUALIZOU",
                               "IDXINTMAQORDEM|INTEGMAQUINA|ORDEM",
                               "IGFMAQUINA_IDX1|IGFMAQUINA|MAQUINA",
                               "INTEGERRO_IDX1|INTEGERRO|CODEMPRESA",
                               "INTEGERRO_IDX1|INTEGERRO|MAQUINAECF",
                               "INTEGERRO_IDX1|INTEGERRO|CONFERIDO",
                               "INTEGMAQUINA_IDX1|INTEGMAQUINA|MAQUINA",
                               "INTEGMAQUINA_IDX1|INTEGMAQUINA|MAQUINAECF",
                               "MVINTEGGERAL_IDX1|MVINTEGGERAL|INCINTEGMAQUINA",
                               "MVINTEGGERAL_IDX1|MVINTEGGERAL|ACAO",
                               "MVINTEGGERAL_IDX1|MVINTEGGERAL|TABELA"}));
    // GEN_ID with an increment of 0 reads a generator without advancing it, and all four must read
    // 0.
    for (auto generator :
         {"G_IDSINC", "G_INTEGERRO", "GEN_FILAINTEGOFFLINE_ID", "GEN_FILAINTEGOFFLINE_CAMPOS_ID"})
        EXPECT_EQ(b.linhas("SELECT GEN_ID(" + std::string(generator) + ", 0) FROM RDB$DATABASE"), Linhas{"0"})
            << generator;
    EXPECT_EQ(
        b.linhas("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('MVINTEGGERAL_AD0', "
                 "'INTEGMAQUINA_AI0', 'FILAINTEGOFFLINE_BI', 'FILAINTEGOFFLINE_CAMPOS_BI', "
                 "'FILAINTEGOFFLINE_AD0', 'FILAINTEGOFFLINE_AU0') ORDER BY 1"),
        (Linhas{"FILAINTEGOFFLINE_AD0", "FILAINTEGOFFLINE_AU0", "FILAINTEGOFFLINE_BI",
                "FILAINTEGOFFLINE_CAMPOS_BI", "INTEGMAQUINA_AI0", "MVINTEGGERAL_AD0"}));
    // Counts the triggers with CONTSER in their name whose source mentions INTEGOFFLINE; exactly
    // three are expected.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME CONTAINING 'CONTSER' "
                        "AND RDB$TRIGGER_SOURCE CONTAINING 'INTEGOFFLINE'"),
              3);
    // The table holds one row for each entry of the catalog in the code.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM FUNCIONALIDADEOFFLINE"),
              static_cast<std::int64_t>(integracao::funcionalidades().size()));

    // PARAWEB was created by the first step; the console adds its row at OK.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM PARAWEB"), 0);
    // Fully delivered items and the delivered rows went; the history starts from the rest.
    EXPECT_EQ(b.linhas("SELECT ORDEM FROM MVINTEGGERAL ORDER BY 1"),
              (Linhas{"900002", "900004", "900007", "900009", "900010", "900012", "900014"}));
    EXPECT_LT(b.inteiro("SELECT COUNT(*) FROM MVINTEGGERAL"), itensAntes);
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM INTEGMAQUINA WHERE ATUALIZOU = 'S'"), 0);
    EXPECT_EQ(b.linhas("SELECT DISTINCT MAQUINAECF FROM INTEGMAQUINA"), Linhas{"0000"});
    EXPECT_EQ(b.linhas("SELECT DISTINCT MAQUINAECF FROM IGFMAQUINA"), Linhas{"0000"});
    // The history copies ORDEM, MAQUINA and MAQUINAECF from each delivery row, with DATAATUAL as
    // DATAINTEG.
    EXPECT_EQ(b.linhas("SELECT ORDEM, MAQUINA, MAQUINAECF, DATAINTEG FROM REGISTROSINTEGRADOS ORDER BY 1, 2"),
              b.linhas("SELECT ORDEM, MAQUINA, MAQUINAECF, DATAATUAL FROM INTEGMAQUINA ORDER BY 1, 2"));
    // The transfers' date is the caller's to fill.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NOT NULL"), 0);
}

TEST(AtualizaCamposIntegracao, SegundaExecucaoNaoMudaNadaECustaPoucasInstrucoes) {
    BancoIntegracao b;
    // The COMMIT lets the UPDATE in the same script use the column just added. The switch
    // therefore exists before the first run.
    b.executa("ALTER TABLE PARATLM ADD INTEGGERAL INTEIRO; COMMIT; UPDATE PARATLM SET INTEGGERAL = 0;");
    const auto primeira = AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
    EXPECT_EQ(primeira.avisos, Linhas{});
    // The run that added the transfers' date asks for the fill, and only that run.
    ASSERT_FALSE(primeira.dataSincExistia);
    // The first run reported that it added the transfers' date, so the caller's fill runs here,
    // and after it no NULL remains.
    integracao::AtualizaDataSincTransfEstoque(b.rotinas, b.cn);
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM TRANSFESTOQUE WHERE DATASINC IS NULL"), 0);
    // The schema and the data are captured after the first run so the second can be compared
    // against them.
    const auto esquema = retratoEsquema(b);
    const std::string dados = "SELECT ORDEM, MAQUINA, MAQUINAECF FROM INTEGMAQUINA UNION ALL "
                              "SELECT ORDEM, TABELA, INCINTEGMAQUINA FROM MVINTEGGERAL UNION ALL "
                              "SELECT ORDEM, MAQUINA, DATAINTEG FROM REGISTROSINTEGRADOS ORDER BY 1, 2, 3";
    const auto antes = b.linhas(dados);

    Gravador gravador(b.cn);
    const auto segunda = AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);

    EXPECT_TRUE(segunda.dataSincExistia);
    EXPECT_EQ(segunda.avisos, Linhas{});
    // The machines' index already has its fields: it stays. The system tables are read once
    // and the fills that cannot change a row are skipped, so a run with nothing to do sends
    // few statements, whatever the size of the catalog or of the tables.
    EXPECT_EQ(ddl(gravador), Linhas{});
    // Caps every statement of any kind, including reads, not only structure changes.
    EXPECT_LT(gravador.textos().size(), 100u);
    EXPECT_EQ(retratoEsquema(b), esquema);
    EXPECT_EQ(b.linhas(dados), antes);
    EXPECT_EQ(
        b.linhas(
            "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PATUALIZANUMORD'"),
        Linhas{"PATUALIZANUMORD"});
}

// The fills skipped on a run with nothing to do still run where a NULL came back.
TEST(AtualizaCamposIntegracao, NulosQueVoltamSaoPreenchidosDeNovo) {
    BancoIntegracao b;
    // The first run creates PARAWEB with no rows. The insert then leaves the defaults in place,
    // and the update sets two defaulted columns back to NULL.
    AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
    b.executa("INSERT INTO PARAWEB (NROREGSINC) VALUES (100); UPDATE PARAWEB SET PORTAEMAIL = NULL, "
              "INTEGBANCO = NULL;");
    Gravador gravador(b.cn);
    AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
    // The second run sends fills only for the two columns that hold NULLs again.
    EXPECT_EQ(gravador.comecandoCom({"UPDATE PARAWEB"}),
              (Linhas{"UPDATE PARAWEB SET INTEGBANCO= \"N\" WHERE INTEGBANCO IS NULL",
                      "UPDATE PARAWEB SET PORTAEMAIL= \"587\" WHERE PORTAEMAIL IS NULL"}));
    EXPECT_EQ(b.linhas("SELECT DISTINCT PORTAEMAIL, INTEGBANCO FROM PARAWEB"), Linhas{"587|N"});
}

// The support mailbox lives in suporte.ini beside the executable, never in the program: the
// address of the file is PARAWEB.EMAILERRO's default and fills its NULLs; without the file the
// column gets neither.
TEST(AtualizaCamposIntegracao, OEmailDeErrosPadraoVemDoSuporteIni) {
    // The Usuario value of the SUPORTE section is the address expected as the default.
    const std::string suporteIni =
        "[SUPORTE]\r\nHost=smtp.exemplo.com.br\r\nUsuario=erros@exemplo.com.br\r\n";
    const auto padraoEmailErro = [](BancoIntegracao& b) {
        return b.linhas(
            "SELECT RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAWEB' "
            "AND RDB$FIELD_NAME = 'EMAILERRO'");
    };
    {
        // This first database is upgraded while the file sits beside the executable.
        testsupport::BesideExecutable pasta;
        pasta.escreve("suporte.ini", suporteIni);
        BancoIntegracao b;
        AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
        EXPECT_EQ(padraoEmailErro(b), Linhas{"DEFAULT 'erros@exemplo.com.br'"});
        // The insert leaves EMAILERRO out, so the column takes its default.
        b.executa("INSERT INTO PARAWEB (NROREGSINC) VALUES (1);");
        EXPECT_EQ(b.linhas("SELECT EMAILERRO FROM PARAWEB"), Linhas{"erros@exemplo.com.br"});
    }
    // The second database is upgraded where the test expects no suporte.ini, so the column gets no
    // default.
    testsupport::BesideExecutable pasta;
    BancoIntegracao b;
    AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
    EXPECT_EQ(padraoEmailErro(b), Linhas{"<null>"});
    b.executa("INSERT INTO PARAWEB (NROREGSINC) VALUES (1);");
    // A second run without the file still fills nothing.
    AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
    EXPECT_EQ(b.linhas("SELECT EMAILERRO FROM PARAWEB"), Linhas{"<null>"});
    // The file put in later: the next opening fills what is empty.
    pasta.escreve("suporte.ini", suporteIni);
    // Once the file is written, a later run fills the row that is already NULL.
    AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
    EXPECT_EQ(b.linhas("SELECT EMAILERRO FROM PARAWEB"), Linhas{"erros@exemplo.com.br"});
}

// ---------------------------------------------------------------------------------------------
// An older layout, built from SQL

constexpr const char* dominios = R"(
    CREATE DOMAIN INTEIRO AS INTEGER;
    CREATE DOMAIN DATA AS TIMESTAMP;
    CREATE DOMAIN NUMERICO AS DOUBLE PRECISION;
    CREATE DOMAIN BLOB50 AS BLOB SUB_TYPE TEXT SEGMENT SIZE 50;
    CREATE DOMAIN GRADE AS VARCHAR(6);
    CREATE DOMAIN CHAR2 AS CHAR(2);
    CREATE DOMAIN CHAR4 AS CHAR(4);
    CREATE DOMAIN CHAR5 AS CHAR(5);
    CREATE DOMAIN CHAR6 AS CHAR(6);
    CREATE DOMAIN CHAR8 AS CHAR(8);
    CREATE DOMAIN CHAR10 AS CHAR(10);
    CREATE DOMAIN CHAR12 AS CHAR(12);
    CREATE DOMAIN CHAR20 AS CHAR(20);
    CREATE DOMAIN CHAR40 AS CHAR(40);
    CREATE DOMAIN VARCHAR1 AS VARCHAR(1);
    CREATE DOMAIN VARCHAR2 AS VARCHAR(2);
    CREATE DOMAIN VARCHAR4 AS VARCHAR(4);
    CREATE DOMAIN VARCHAR5 AS VARCHAR(5);
    CREATE DOMAIN VARCHAR6 AS VARCHAR(6);
    CREATE DOMAIN VARCHAR8 AS VARCHAR(8);
    CREATE DOMAIN VARCHAR30 AS VARCHAR(30);
    CREATE DOMAIN VARCHAR32 AS VARCHAR(32);
    CREATE DOMAIN VARCHAR40 AS VARCHAR(40);
    CREATE DOMAIN VARCHAR50 AS VARCHAR(50);
    CREATE DOMAIN VARCHAR100 AS VARCHAR(100);
    CREATE DOMAIN VARCHAR250 AS VARCHAR(250);
    CREATE DOMAIN VARCHAR500 AS VARCHAR(500);
    CREATE DOMAIN VARCHAR1600 AS VARCHAR(1600);
)";

// The integration as an older console left it: CHAVE1 still on VARCHAR30, the errors keyed
// by machine already, NULLs where defaults came later, area 10 under its old name.
constexpr const char* esquemaAntigo = R"(
    CREATE TABLE PARATLM (INTEGGERAL INTEIRO);
    CREATE TABLE PARAWEB (NROREGSINC INTEIRO, INTEGBANCO VARCHAR1, EMAILERRO VARCHAR100, PORTAEMAIL INTEIRO);
    CREATE TABLE MVINTEGGERAL (ORDEM INTEIRO NOT NULL, ACAO VARCHAR1, TABELA VARCHAR30, CHAVE0 VARCHAR40,
        CHAVE1 VARCHAR30, CHAVE2 VARCHAR30, CHAVE3 VARCHAR30, CHAVE4 VARCHAR30, CHAVE5 VARCHAR30, CHAVE6 VARCHAR30,
        CHAVE7 VARCHAR30, CHAVE8 VARCHAR30, CHAVE9 VARCHAR30, INCINTEGMAQUINA VARCHAR1,
        CONSTRAINT PK_MVINTEGGERAL PRIMARY KEY (ORDEM));
    CREATE TABLE INTEGMAQUINA (ORDEM INTEIRO NOT NULL, MAQUINA CHAR40 NOT NULL, ATUALIZOU VARCHAR1, DATAATUAL DATA);
    CREATE TABLE IGFMAQUINA (MAQUINA VARCHAR40 NOT NULL, MAQUINAECF VARCHAR4);
    CREATE TABLE INTEGERRO (CODEMPRESA CHAR2 NOT NULL, IDINTEGERRO INTEIRO NOT NULL, DATAERRO DATA, MSGERRO BLOB50,
        CONFERIDO VARCHAR1, MAQUINAECF VARCHAR4 NOT NULL,
        CONSTRAINT PK_INTEGERRO PRIMARY KEY (CODEMPRESA, IDINTEGERRO, MAQUINAECF));
    CREATE TABLE FUNCIONALIDADEOFFLINE (IDENTIFICADOR INTEIRO NOT NULL, NOMEFUNCIONALIDADE VARCHAR40,
        INTEGRA VARCHAR1, CONSTRAINT PK_FUNCIONALIDADEOFFLINE PRIMARY KEY (IDENTIFICADOR));
    CREATE TABLE TRANSFESTOQUE (DOCUMENTO CHAR10);
    CREATE TABLE TRANSF_ESTOQUE (ID_TRANSF_ESTOQUE INTEIRO);
    CREATE TABLE PEDIDOC (NUMORD CHAR12);
    CREATE TABLE MVGERAL (CODEMPRESA CHAR2);
    COMMIT;
    INSERT INTO PARATLM VALUES (0);
    INSERT INTO PARAWEB (NROREGSINC) VALUES (100);
    INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA, CHAVE0, CHAVE1)
        VALUES (7, 'A', 'PEDIDOI', '0123456789012345678901234567890123456789', '123456789012345678901234567890');
    INSERT INTO INTEGMAQUINA VALUES (7, '02', 'N', '2025-01-02 03:04:05');
    INSERT INTO IGFMAQUINA VALUES ('02', NULL);
    INSERT INTO INTEGERRO (CODEMPRESA, IDINTEGERRO, MSGERRO, MAQUINAECF) VALUES ('02', 1, 'Falha no caixa 1', '0001');
    INSERT INTO INTEGERRO (CODEMPRESA, IDINTEGERRO, MSGERRO, MAQUINAECF) VALUES ('02', 1, 'Falha no caixa 2', '0002');
    INSERT INTO FUNCIONALIDADEOFFLINE VALUES (10, 'Nome antigo', 'S');
)";

TEST(AtualizaCamposIntegracao, LayoutAntigoGuardaOsDadosEPreencheOsPadroes) {
    // An empty database, so only the SQL below builds the schema.
    BancoIntegracao b(testsupport::TestDatabase::Kind::Empty);
    // The domains go first because every table below uses them.
    b.executa(dominios);
    b.executa(esquemaAntigo);

    const auto resultado = AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);

    EXPECT_FALSE(resultado.dataSincExistia);
    EXPECT_EQ(resultado.avisos, Linhas{});
    // Both wide key slots as wide as the recording procedure takes them, their data kept.
    EXPECT_EQ(
        b.linhas("SELECT RDB$FIELD_NAME, RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                 "'MVINTEGGERAL' AND RDB$FIELD_NAME IN ('CHAVE0', 'CHAVE1') ORDER BY 1"),
        (Linhas{"CHAVE0|VARCHAR50", "CHAVE1|VARCHAR50"}));
    // CHAVE0 holds 40 characters and CHAVE1 holds 30, the full widths of their old domains. They
    // come back whole after widening, and INCINTEGMAQUINA's NULL becomes 'S'.
    EXPECT_EQ(b.linhas("SELECT ORDEM, CHAVE0, CHAVE1, INCINTEGMAQUINA FROM MVINTEGGERAL"),
              Linhas{"7|0123456789012345678901234567890123456789|123456789012345678901234567890|S"});
    // The one existing row gets the defaults N, 587, N, 0 and 0. EMAILERRO and QTDREGISTROSFILA
    // stay NULL.
    EXPECT_EQ(b.linhas("SELECT NROREGSINC, INTEGBANCO, EMAILERRO, PORTAEMAIL, UTILIZAINTEGWEBSERVICE, "
                       "ENVIAEMAILSUPORTE, USASSL, QTDREGISTROSFILA FROM PARAWEB"),
              Linhas{"100|N|<null>|587|N|0|0|<null>"});
    // The NULL MAQUINAECF becomes '0000' before the field turns NOT NULL and joins the key.
    EXPECT_EQ(b.linhas("SELECT MAQUINA, MAQUINAECF FROM IGFMAQUINA"), Linhas{"02|0000"});
    EXPECT_EQ(b.linhas("SELECT ORDEM, MAQUINA, MAQUINAECF FROM INTEGMAQUINA"), Linhas{"7|02|0000"});
    // The date is copied from INTEGMAQUINA.DATAATUAL, and its text form reads day first.
    EXPECT_EQ(b.linhas("SELECT ORDEM, MAQUINA, MAQUINAECF, DATAINTEG FROM REGISTROSINTEGRADOS"),
              Linhas{"7|02|0000|02/01/2025 03:04:05"});
    // The errors of two machines with the same number keep their key.
    EXPECT_EQ(b.linhas("SELECT MAQUINAECF, CONFERIDO, MSGERRO FROM INTEGERRO ORDER BY 1"),
              (Linhas{"0001|N|Falha no caixa 1", "0002|N|Falha no caixa 2"}));
    EXPECT_TRUE(b.rotinas.fbCamposIndice("PK_INTEGERRO", "CODEMPRESA,IDINTEGERRO,MAQUINAECF"));
    EXPECT_TRUE(b.rotinas.fbCamposIndice("PK_IGFMAQUINA", "MAQUINA,MAQUINAECF"));
    EXPECT_TRUE(b.rotinas.fbExisteObjeto(b.cn, "MAQUINAECF", "IGFMAQUINA", schema::tipo::campoNaoNulo));
    // Area 10 under its present name, with its choice reset; the other areas added.
    EXPECT_EQ(
        b.linhas("SELECT NOMEFUNCIONALIDADE, INTEGRA FROM FUNCIONALIDADEOFFLINE WHERE IDENTIFICADOR = 10"),
        Linhas{std::string(integracao::nomeFuncionalidade(10)) + "|N"});
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM FUNCIONALIDADEOFFLINE"),
              static_cast<std::int64_t>(integracao::funcionalidades().size()));
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PATUALIZANUMORD'"),
              1);
}

// ---------------------------------------------------------------------------------------------
// Failures: wrapped, and resumed by the next run once their cause is gone

TEST(AtualizaCamposIntegracao, AreaComOutroNomeParaNoCatalogoEANovaExecucaoRetoma) {
    BancoIntegracao b;
    // Filling the catalog first lets area 3 be renamed, so the catalog step meets a row whose name
    // differs from the code's.
    integracao::AtualizaFuncionalidades(b.rotinas, b.cn, b.query);
    b.executa("UPDATE FUNCIONALIDADEOFFLINE SET NOMEFUNCIONALIDADE = 'Outro nome' WHERE IDENTIFICADOR = 3;");
    int ultimoPasso = 0;

    try {
        AtualizaCamposIntegracao(b.rotinas, b.cn, b.query,
                                 [&](int passo, int, std::string_view) { ultimoPasso = passo; });
        FAIL() << "a atualização passou";
    } catch (const ErroAtualizacaoCampos& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      std::string(prefixoErro) + "Erro ao incluir funcionalidade. Motivo.: ", 0),
                  0u)
            << e.what();
        // The transfers' date column was added before the failure, and the error carries that fact
        // to the caller.
        EXPECT_TRUE(e.adicionouDataSinc());
    }
    // The run stops at step 13, the catalog step, after the table of the step before it and before
    // the table of the step after it.
    EXPECT_EQ(ultimoPasso, 13);
    EXPECT_TRUE(b.existeTabela("MVINTEGTRANSFEST"));   // the step before
    EXPECT_FALSE(b.existeTabela("MVINTEGTRANSF_EST")); // the step after
    EXPECT_FALSE(b.cn.inTransaction());

    // Restoring the catalog name removes the cause. The rerun then reports the date column as
    // already existing, because the failed run added it.
    b.executa("UPDATE FUNCIONALIDADEOFFLINE SET NOMEFUNCIONALIDADE = '" +
              std::string(integracao::nomeFuncionalidade(3)) + "' WHERE IDENTIFICADOR = 3;");
    const auto resultado = AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
    EXPECT_TRUE(resultado.dataSincExistia);
    EXPECT_TRUE(b.existeTabela("MVINTEGTRANSF_EST"));
    EXPECT_TRUE(b.existeTabela("FILAINTEGOFFLINE_CAMPOS"));
}

TEST(AtualizaCamposIntegracao, EntregasDuplicadasImpedemAChaveEANovaExecucaoRetoma) {
    BancoIntegracao b;
    // A second delivery row with the same ORDEM and MAQUINA makes the machines' primary key
    // impossible to create.
    b.executa("INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) "
              "VALUES (900004, '02', 'N', '2025-11-02 07:45:00');");

    try {
        AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
        FAIL() << "a atualização passou";
    } catch (const ErroAtualizacaoCampos& e) {
        const std::string texto = e.what();
        EXPECT_EQ(
            texto.rfind(std::string(prefixoErro) +
                            "fbAtualizaEstruturaConstraint TAB:INTEGMAQUINA CAMP:PK_INTEGMAQUINAExceção: ",
                        0),
            0u)
            << texto;
        EXPECT_TRUE(e.adicionouDataSinc());
    }
    // The keys of the steps before this one are in place, while the INTEGERRO field of a later
    // step has not been added.
    EXPECT_TRUE(b.rotinas.fbExisteObjeto(b.cn, "PK_IGFMAQUINA", "IGFMAQUINA", schema::tipo::constraint));
    EXPECT_FALSE(b.existeCampo("INTEGERRO", "MAQUINAECF"));
    EXPECT_FALSE(b.cn.inTransaction());

    // Only the inserted row is deleted; its DATAATUAL tells it apart from the original.
    b.executa("DELETE FROM INTEGMAQUINA WHERE ORDEM = 900004 AND DATAATUAL = '2025-11-02 07:45:00';");
    const auto resultado = AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
    // The column was added by the run that failed: the caller learnt it from that error.
    EXPECT_TRUE(resultado.dataSincExistia);
    EXPECT_TRUE(b.rotinas.fbCamposIndice("PK_INTEGMAQUINA", "ORDEM,MAQUINA,MAQUINAECF"));
    EXPECT_TRUE(b.rotinas.fbCamposIndice("PK_INTEGERRO", "CODEMPRESA,IDINTEGERRO,MAQUINAECF"));
}

TEST(AtualizaCamposIntegracao, SemOsCamposPressupostosNadaMuda) {
    struct Caso {
        const char* preparo;
        const char* faltam;
    };
    // Missing fields are listed per table in parentheses, and tables are separated by "; ".
    const Caso casos[] = {
        {"ALTER TABLE MVINTEGGERAL DROP CHAVE8; ALTER TABLE MVINTEGGERAL DROP CHAVE9;",
         "MVINTEGGERAL (CHAVE8, CHAVE9)"},
        {"DROP TABLE IGFMAQUINA;", "IGFMAQUINA (tabela inexistente: MAQUINA)"},
        {"ALTER TABLE MVINTEGGERAL DROP ACAO; ALTER TABLE INTEGMAQUINA DROP DATAATUAL;",
         "MVINTEGGERAL (ACAO); INTEGMAQUINA (DATAATUAL)"},
        // A change log missing altogether is no lack (the upgrade makes it whole), but it is
        // not made either while another presumed table is missing.
        {"DROP TABLE MVINTEGGERAL; DROP TABLE IGFMAQUINA;", "IGFMAQUINA (tabela inexistente: MAQUINA)"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.faltam);
        BancoIntegracao b;
        b.executa(caso.preparo);
        const auto esquema = retratoEsquema(b);
        bool progrediu = false;
        Gravador gravador(b.cn);

        try {
            AtualizaCamposIntegracao(b.rotinas, b.cn, b.query,
                                     [&](int, int, std::string_view) { progrediu = true; });
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "a atualização passou";
        } catch (const ErroAtualizacaoCampos& e) {
            EXPECT_EQ(e.what(),
                      std::string(prefixoErro) +
                          "A base de dados não tem os campos que a integração pressupõe: " + caso.faltam);
            // The check fails before any step, so no date column has been added.
            EXPECT_FALSE(e.adicionouDataSinc());
        }
        // The progress callback is never called, so the check runs before step 1.
        EXPECT_FALSE(progrediu);
        // Every recorded statement starts with SELECT, so the run only read the database.
        EXPECT_EQ(gravador.comecandoCom({"SELECT"}).size(), gravador.textos().size()); // probes only
        EXPECT_EQ(retratoEsquema(b), esquema);
    }
}

// A database that never had the change log gets it whole before the column steps add theirs.
TEST(AtualizaCamposIntegracao, SemMvIntegGeralCriaONucleoAntesDosPassos) {
    BancoIntegracao b;
    b.executa("DROP TABLE MVINTEGGERAL;");
    // The change log is dropped and every other presumed table stays, so the run builds the whole
    // log and its key.
    AtualizaCamposIntegracao(b.rotinas, b.cn, b.query);
    EXPECT_EQ(b.linhas("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                       "'MVINTEGGERAL' ORDER BY RDB$FIELD_POSITION"),
              (std::vector<std::string>{"ORDEM", "ACAO", "TABELA", "CHAVE0", "CHAVE1", "CHAVE2", "CHAVE3",
                                        "CHAVE4", "CHAVE5", "CHAVE6", "CHAVE7", "CHAVE8", "CHAVE9",
                                        "INCINTEGMAQUINA", "ATUALIZARCAMPOS"}));
    EXPECT_TRUE(b.rotinas.fbCamposIndice("PK_MVINTEGGERAL", "ORDEM"));
}

} // namespace
