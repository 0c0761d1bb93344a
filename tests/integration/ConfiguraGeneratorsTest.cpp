/*
 * Tests ConfiguraGenerators, which seeds the generators G_TRANSFEST and G_NUMORD from the local
 * branch (the lowest FILIAIS code not listed in IGFMAQUINA) and from the branch count, renumbers
 * orders with PATUALIZANUMORD and stamps PARAWEB.DTCRIACAOGENERATOR. Semeadura prepares the demo
 * database with capture switched on. Its helpers replace the branches, read generators without
 * moving them and probe for the mark. The tests check four things: the seeded values, that a
 * marked database is left alone, that a procedure failure comes back as a warning while seeding
 * still happens, and that an out-of-range value or a failed stamp throws schema::Erro and leaves
 * no open transaction.
 */
#include "BancoIntegracao.h"

#include "integration/ConfiguraGenerators.h"
#include "schema/Erro.h"

#include <gtest/gtest.h>

namespace {

using namespace integracaotest;

// The demo database as the configuration's OK leaves it before the seeding: capture on,
// one PARAWEB row, no DTCRIACAOGENERATOR.
struct Semeadura {
    // INTEGGERAL and PARAWEB are created and committed before the UPDATE and INSERT, because the
    // new column and table must be committed before rows can use them.
    Semeadura() {
        b.executa(R"(
            ALTER TABLE PARATLM ADD INTEGGERAL INTEIRO;
            CREATE TABLE PARAWEB (NROREGSINC INTEIRO);
            COMMIT;
            UPDATE PARATLM SET INTEGGERAL = 0;
            INSERT INTO PARAWEB (NROREGSINC) VALUES (50);
        )");
    }

    // Empties both tables before inserting, so an empty list leaves no branches or no machines at
    // all.
    void filiais(std::initializer_list<const char*> codigos, std::initializer_list<const char*> maquinas) {
        b.executa("DELETE FROM FILIAIS; DELETE FROM IGFMAQUINA;");
        for (auto codigo : codigos)
            b.executa(std::string("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('") + codigo + "');");
        for (auto maquina : maquinas)
            b.executa(std::string("INSERT INTO IGFMAQUINA (MAQUINA) VALUES ('") + maquina + "');");
    }
    bool existeGenerator(const std::string& nome) {
        return b.rotinas.fbExisteObjeto(b.cn, nome, "", schema::tipo::generator);
    }
    // GEN_ID with an increment of 0 returns the current value without advancing the generator.
    std::int64_t generator(const std::string& nome) {
        return b.inteiro("SELECT GEN_ID(" + nome + ", 0) FROM RDB$DATABASE");
    }
    // The seeding counts as done once PARAWEB has a DTCRIACAOGENERATOR column, whatever its value.
    bool marcado() { return b.existeCampo("PARAWEB", "DTCRIACAOGENERATOR"); }
    std::optional<std::string> configura() {
        return integracao::ConfiguraGenerators(b.rotinas, b.cn, b.query);
    }

    BancoIntegracao b;
};

// Gives each TEST_F a fresh Semeadura, so the tests can use b and the helpers directly.
class ConfiguraGeneratorsTest : public ::testing::Test, protected Semeadura {};

// The expected values agree with local code × 100'000'000 for G_TRANSFEST and with local code ×
// 2'000'000'000 ÷ (branches − 1) for G_NUMORD, where one branch counts as a divisor of 1. For
// example, local 02 among four branches gives 200'000'000 and 2 × 666'666'666 = 1'333'333'332.
// With no branches, both values are 0.
TEST(ConfiguraGenerators, SemeiaOsGeneratorsPelaFilialLocalEPelaQuantidadeDeFiliais) {
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> filiais, maquinas;
        std::int64_t transf, numOrd;
    };
    const Caso casos[] = {
        {"uma filial", {"01"}, {}, 100'000'000, 2'000'000'000},
        {"cinco filiais", {"01", "02", "03", "04", "05"}, {}, 100'000'000, 500'000'000},
        {"a menor filial que não é máquina", {"04", "03", "02", "01"}, {"01"}, 200'000'000, 1'333'333'332},
        {"nenhuma filial", {}, {}, 0, 0},
    };
    // A fresh Semeadura per case keeps the generators and the mark of one case from reaching the
    // next.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Semeadura banco; // a database of its own
        banco.filiais(caso.filiais, caso.maquinas);

        // std::nullopt means the run succeeded with no warning.
        EXPECT_EQ(banco.configura(), std::nullopt);

        EXPECT_EQ(banco.generator("G_TRANSFEST"), caso.transf);
        EXPECT_EQ(banco.generator("G_NUMORD"), caso.numOrd);
        EXPECT_TRUE(banco.marcado());
    }
}

// The demo database has three branches, so G_NUMORD is 2'000'000'000 ÷ 2. The DTCRIACAOGENERATOR
// column is created with the DATA domain, and the recorder checks that each lookup, the procedure
// call and the stamp are sent exactly once.
TEST_F(ConfiguraGeneratorsTest, MarcaASemeaduraERenumeraOsPedidos) {
    Gravador gravador(b.cn);
    EXPECT_EQ(configura(), std::nullopt);

    // Branch 01 of the demo is the local one (02 and 03 are machines); three branches.
    EXPECT_EQ(generator("G_TRANSFEST"), 100'000'000);
    EXPECT_EQ(generator("G_NUMORD"), 1'000'000'000);
    EXPECT_EQ(b.linhas("SELECT RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAWEB' "
                       "AND RDB$FIELD_NAME = 'DTCRIACAOGENERATOR'"),
              std::vector<std::string>{"DATA"});
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM PARAWEB WHERE DTCRIACAOGENERATOR IS NOT NULL"), 1);
    // After PATUALIZANUMORD runs, five of the demo's PEDIDOC numbers start with '90'.
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM PEDIDOC WHERE NUMORD STARTING WITH '90'"), 5);
    for (auto texto :
         {"Select Filiais.CodEmpresa From Filiais     Where Filiais.CodEmpresa Not In (        Select "
          "IgfMaquina.Maquina From IgfMaquina) Order By Filiais.CodEmpresa",
          "Select Count(CodEmpresa) As Qtde From Filiais", "Execute Procedure PATUALIZANUMORD",
          "Update ParaWeb Set DTCRIACAOGENERATOR = (Select CURRENT_TIMESTAMP from rdb$database)"})
        EXPECT_EQ(std::count(gravador.textos().begin(), gravador.textos().end(), texto), 1) << texto;
    EXPECT_FALSE(b.cn.inTransaction());

    // Once marked, nothing more happens, whatever the branches.
    filiais({"05"}, {});
    // A second recorder sees only the second run, so a single statement proves the mark
    // short-circuits everything else.
    Gravador segunda(b.cn);
    EXPECT_EQ(configura(), std::nullopt);
    EXPECT_EQ(segunda.textos().size(), 1u); // the probe of the mark
    EXPECT_EQ(generator("G_TRANSFEST"), 100'000'000);
}

// A generator that already exists keeps its value. Only the missing one is created and seeded.
TEST_F(ConfiguraGeneratorsTest, GeneratorExistenteGuardaOValor) {
    b.executa("CREATE GENERATOR G_NUMORD; SET GENERATOR G_NUMORD TO 77;");
    filiais({"01"}, {});

    EXPECT_EQ(configura(), std::nullopt);

    EXPECT_EQ(generator("G_NUMORD"), 77);
    EXPECT_EQ(generator("G_TRANSFEST"), 100'000'000);
}

// The limit is a signed 32-bit integer, so 4'000'000'000 (local 2 × 2'000'000'000) and
// 2'200'000'000 (local 22 × 100'000'000) are both refused, as is a non-numeric code. The range is
// checked before anything is created, so neither generator exists and no mark is set.
TEST(ConfiguraGenerators, RecusaValorInicialForaDe32BitsSemSemearNada) {
    struct Caso {
        std::initializer_list<const char*> filiais;
        std::string mensagem;
    };
    const Caso casos[] = {
        {{"02"},
         "Falha ao configurar o generator G_NUMORD: o valor inicial 4000000000, calculado para a empresa "
         "local 2, "
         "não cabe em um inteiro de 32 bits."},
        {{"22", "23"},
         "Falha ao configurar o generator G_TRANSFEST: o valor inicial 2200000000, calculado para a empresa "
         "local "
         "22, não cabe em um inteiro de 32 bits."},
        {{"AB"}, "Falha ao configurar os generators: o código da empresa local \"AB\" não é um número."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Semeadura banco;
        banco.filiais(caso.filiais, {});

        try {
            (void)banco.configura();
            // ADD_FAILURE rather than FAIL, so the loop and the checks below still run for every
            // case.
            ADD_FAILURE() << "semeou";
        } catch (const schema::Erro& e) {
            EXPECT_EQ(e.what(), caso.mensagem);
        }
        EXPECT_FALSE(banco.existeGenerator("G_TRANSFEST"));
        EXPECT_FALSE(banco.existeGenerator("G_NUMORD"));
        EXPECT_FALSE(banco.marcado());
    }
}

TEST_F(ConfiguraGeneratorsTest, RenumeracaoQueFalhaVoltaComoAvisoESemeiaAssimMesmo) {
    // PATUALIZANUMORD reads PARATLM.INTEGGERAL, so dropping the column makes the procedure fail.
    b.executa("ALTER TABLE PARATLM DROP INTEGGERAL;"); // the procedure cannot be compiled

    const auto aviso = configura();

    ASSERT_TRUE(aviso.has_value());
    // rfind(prefix, 0) == 0 is a starts-with test. The warning carries the server's reason after
    // the "\r".
    EXPECT_EQ(aviso->rfind("Erro ao criar/executar procedure PAtualizaNumOrd.\rMotivo: ", 0), 0u) << *aviso;
    EXPECT_EQ(generator("G_NUMORD"), 1'000'000'000);
    EXPECT_EQ(b.inteiro("SELECT COUNT(*) FROM PARAWEB WHERE DTCRIACAOGENERATOR IS NOT NULL"), 1);
}

// The trigger raises on any UPDATE of PARAWEB, so only the stamp fails. The error wraps the server
// message, which names the exception, and the transaction is closed.
TEST_F(ConfiguraGeneratorsTest, FalhaAoMarcarADataDeCriacao) {
    b.executa(R"(
        CREATE EXCEPTION E_PARAWEB_BLOQUEADA 'parametros bloqueados';
        SET TERM ^;
        CREATE TRIGGER PARAWEB_BU_TESTE FOR PARAWEB ACTIVE BEFORE UPDATE POSITION 0 AS
        BEGIN EXCEPTION E_PARAWEB_BLOQUEADA; END^
        SET TERM ;^
    )");

    try {
        (void)configura();
        FAIL() << "marcou";
    } catch (const schema::Erro& e) {
        const std::string texto = e.what();
        EXPECT_EQ(
            texto.rfind("Falha ao atualizar data de criação do generator na tabela paraweb. Motivo:", 0), 0u)
            << texto;
        EXPECT_NE(texto.find("E_PARAWEB_BLOQUEADA"), std::string::npos) << texto;
    }
    EXPECT_FALSE(b.cn.inTransaction());
}

} // namespace
