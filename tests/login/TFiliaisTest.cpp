/*
 * Tests loading branches from FILIAIS with TFiliaisDao and TFilialBO; each branch also loads its
 * city through TCidadesDao and its state through TEstadosDao, each with its own statement. Tests
 * change the seeded rows or drop columns, then check which fields fall back to defaults, which
 * missing columns fail the load, and how lists are filtered and ordered. Gravador records the SQL
 * sent, so statement text, including spacing and CRLF breaks, is compared exactly. Business object
 * failures are login::Erro messages that open with a sentence for the failed operation and keep
 * the db::Error as their cause.
 */
#include "BancoDoNegocio.h"
#include "FalhaDe.h"
#include "base/ComContexto.h"
#include "db/Error.h"
#include "login/Erro.h"
#include "login/TCidadesDao.h"
#include "login/TEstadosDao.h"
#include "login/TFiliaisDao.h"
#include "login/TFilialBO.h"
#include "support/Gravador.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace login::teste {
namespace {

class TFiliaisTest : public ::testing::Test {
protected:
    std::optional<TFiliais> busca(const std::string& codigo) {
        auto conexao = banco_.banco().connect();
        return TFiliaisDao(*conexao).busca(codigo);
    }

    // Collects branch codes in list order so the tests can compare the ordering.
    static std::vector<std::string> codigos(const TColFiliais& filiais) {
        std::vector<std::string> out;
        for (const TFiliais& filial : filiais)
            out.push_back(filial.Codempresa);
        return out;
    }

    BancoDoNegocio banco_;
};

TEST_F(TFiliaisTest, LoadsABranchWithItsCityAndStateThroughTheirOwnStatements) {
    auto conexao = banco_.banco().connect();
    testsupport::Gravador gravador(*conexao);
    const std::optional<TFiliais> matriz = TFiliaisDao(*conexao).busca("01");

    // There are three statements, in this order: the branch, then its city by CODCIDADE, then its
    // state by ESTADO.
    EXPECT_EQ(
        gravador.textos(),
        (std::vector<std::string>{
            "SELECT * FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA ",
            "Select *                         From Cidades                     Where                     "
            "        CODCIDADE = :CODCIDADE                                           ",
            "Select * From Estados               Where                                                   "
            "                 ESTADO = :ESTADO                                                       "}));
    ASSERT_TRUE(matriz);
    EXPECT_EQ(matriz->Codempresa, "01");
    EXPECT_EQ(matriz->Nomeempresa, "Matriz São Paulo");
    EXPECT_EQ(matriz->Caminhotxtecf, "C:\\ERP\\ECF\\");
    EXPECT_EQ(matriz->Ordemlivroent, 12);
    EXPECT_EQ(matriz->Contaredutesouraria, 1001);
    EXPECT_EQ(matriz->Abertofim, db::Timestamp::date(2025, 12, 31));
    EXPECT_EQ(matriz->Version, (db::Timestamp{2025, 9, 15, 8, 0, 0}));
    EXPECT_EQ(matriz->Faxcontador, "");
    // These two are text columns read as whole numbers;
    // TheTextColumnsOfNumbersGiveZeroForAnythingButAWholeNumber covers the parsing.
    EXPECT_EQ(matriz->INDEXIGIBILIDADEISS, 1);
    EXPECT_EQ(matriz->INDINCENTIVOFISCAL, 2);
    // 99 is stored here; it is also the value when the column is missing altogether.
    EXPECT_EQ(matriz->Caracteristica_Tributaria, 99);
    EXPECT_EQ(matriz->CST_Padrao_SN, "102");
    EXPECT_EQ(matriz->EnvXML_EmProcessamento, "N");

    ASSERT_TRUE(matriz->Cidade);
    EXPECT_EQ(matriz->Cidade->Cidade, "São Paulo");
    EXPECT_EQ(matriz->Cidade->Codmunicipio, "3550308");
    EXPECT_EQ(matriz->Cidade->AliqIRRF, 1.5);
    EXPECT_EQ(matriz->Cidade->AliqIRRFProd, 1.2);
    ASSERT_TRUE(matriz->UF);
    EXPECT_EQ(matriz->UF->Estado, "SP");

    // An unknown code gives an empty optional.
    EXPECT_FALSE(busca("99"));
}

TEST_F(TFiliaisTest, ReadsTheStateFlagsTrueOnlyForOne) {
    // UsaConvenioIcms5291 keeps 4 as a number, while the two flags read true only for 1, so
    // DescAbateIcms with 2 is false.
    banco_.executa({"UPDATE ESTADOS SET ALIQICM = 17.5, USACONVENIOICMS5291 = 4, DESCBASEICMSST = 1, "
                    "DESCABATEICMS = 2 WHERE ESTADO = 'GO'"});
    auto conexao = banco_.banco().connect();
    const std::optional<TEstados> goias = TEstadosDao(*conexao).busca("GO");
    ASSERT_TRUE(goias);
    EXPECT_EQ(goias->AliqIcm, 17.5);
    EXPECT_EQ(goias->UsaConvenioIcms5291, 4);
    EXPECT_TRUE(goias->DescBaseIcmsSt);
    EXPECT_FALSE(goias->DescAbateIcms);
    EXPECT_FALSE(TEstadosDao(*conexao).busca("XX"));
}

TEST_F(TFiliaisTest, ACityOrStateWithoutARowLeavesItsReferenceEmpty) {
    // Branch 02 gets a city code and branch 03 a state that have no row. Each branch still loads,
    // and only that reference is left empty.
    banco_.executa({"UPDATE FILIAIS SET CODCIDADE = '999999' WHERE CODEMPRESA = '02'",
                    "UPDATE FILIAIS SET ESTADO = 'XX' WHERE CODEMPRESA = '03'"});
    const std::optional<TFiliais> goiania = busca("02");
    ASSERT_TRUE(goiania);
    EXPECT_FALSE(goiania->Cidade);
    ASSERT_TRUE(goiania->UF);
    EXPECT_EQ(goiania->UF->Estado, "GO");

    const std::optional<TFiliais> bh = busca("03");
    ASSERT_TRUE(bh);
    ASSERT_TRUE(bh->Cidade);
    EXPECT_EQ(bh->Cidade->Cidade, "Belo Horizonte");
    EXPECT_FALSE(bh->UF);
}

TEST_F(TFiliaisTest, ACitiesTableWithoutTheProductRateLeavesItAtZero) {
    // ALIQIRRFPROD is optional. Without it the product rate is 0.0 while AliqIRRF is still read.
    banco_.executa({"ALTER TABLE CIDADES DROP ALIQIRRFPROD"});
    auto conexao = banco_.banco().connect();
    const std::optional<TCidades> sp = TCidadesDao(*conexao).busca("000001");
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->AliqIRRF, 1.5);
    EXPECT_EQ(sp->AliqIRRFProd, 0.0);
    EXPECT_FALSE(TCidadesDao(*conexao).busca("999999"));
}

TEST_F(TFiliaisTest, TheTextColumnsOfNumbersGiveZeroForAnythingButAWholeNumber) {
    const std::vector<std::pair<std::string, int>> casos = {
        {"'7'", 7}, {"''", 0}, {"'ab'", 0}, {"'7a'", 0}, {"' 7'", 7}, {"'-3'", -3}, {"NULL", 0}};
    for (const auto& [valor, esperado] : casos) {
        banco_.executa({"UPDATE FILIAIS SET INDEXIGIBILIDADEISS = " + valor +
                        ", INDINCENTIVOFISCAL = " + valor + " WHERE CODEMPRESA = '02'"});
        const std::optional<TFiliais> filial = busca("02");
        ASSERT_TRUE(filial);
        EXPECT_EQ(filial->INDEXIGIBILIDADEISS, esperado) << valor;
        EXPECT_EQ(filial->INDINCENTIVOFISCAL, esperado) << valor;
    }
}

TEST_F(TFiliaisTest, WithoutTheTaxCharacteristicColumnABranchReads99) {
    // A column that is present but NULL reads 0; only a missing column reads 99.
    EXPECT_EQ(busca("03")->Caracteristica_Tributaria, 0); // present but NULL
    banco_.executa(
        {"ALTER TABLE FILIAIS DROP CARACTERISTICA_TRIBUTARIA, DROP CHAVE_SMART_TEF, DROP GERARETENCAOISS"});
    const std::optional<TFiliais> filial = busca("03");
    ASSERT_TRUE(filial);
    EXPECT_EQ(filial->Caracteristica_Tributaria, 99);
    EXPECT_EQ(filial->ChaveSmartTEF, "");
    EXPECT_EQ(filial->Nomeempresa, "Filial Belo Horizonte (encerrada)");
}

TEST_F(TFiliaisTest, ListsInAscendingCodeUnlessToldOtherwise) {
    // The insert adds '00' after the seeded rows, so it can only come first if the list is really
    // ordered by code.
    banco_.executa(
        {"INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, CODCIDADE, ESTADO) VALUES ('00', 'Depósito', "
         "'000004', 'GO')"});
    auto conexao = banco_.banco().connect();
    testsupport::Gravador gravador(*conexao);
    TFiliaisDao dao(*conexao);

    // With no filter and no order there is no WHERE and the default ORDER BY FILIAIS.CODEMPRESA is
    // used; each clause follows a CRLF.
    const std::optional<TColFiliais> todas = dao.lista("", "");
    ASSERT_TRUE(todas);
    EXPECT_EQ(codigos(*todas), (std::vector<std::string>{"00", "01", "02", "03"}));
    // Listed branches also load their city: '00' was inserted with city 000004.
    EXPECT_EQ((*todas)[0].Cidade->Cidade, "Anápolis");
    EXPECT_EQ(gravador.textos().front(), "SELECT * FROM FILIAIS \r\n ORDER BY FILIAIS.CODEMPRESA ");

    // The filter and the order are inserted as SQL text: a WHERE clause is added and the given
    // order replaces the default.
    const std::optional<TColFiliais> algumas = dao.lista("FILIALATIVA = 'S'", "CODEMPRESA DESC");
    ASSERT_TRUE(algumas);
    EXPECT_EQ(codigos(*algumas), (std::vector<std::string>{"02", "01"}));
    // comecandoCom keeps only statements that start with this text, which skips the city and state
    // lookups run for each branch; back() is the second list query.
    EXPECT_EQ(gravador.comecandoCom({"SELECT * FROM FILIAIS"}).back(),
              "SELECT * FROM FILIAIS \r\n WHERE FILIALATIVA = 'S'\r\n ORDER BY CODEMPRESA DESC");
}

TEST_F(TFiliaisTest, NoBranchesGiveNothingRatherThanAnEmptyList) {
    auto conexao = banco_.banco().connect();
    // Zero rows give an empty optional rather than an empty collection. This holds when no row
    // matches the filter, when the table is empty, and through the business object.
    EXPECT_FALSE(TFiliaisDao(*conexao).lista("CODEMPRESA = '99'", ""));
    banco_.executa({"DELETE FROM FILIAIS"});
    EXPECT_FALSE(TFiliaisDao(*conexao).lista("", ""));
    EXPECT_FALSE(TFilialBO::getInstancia().listaFiliais("", ""));
}

TEST_F(TFiliaisTest, FindsTheTaxNumberOfABranch) {
    auto conexao = banco_.banco().connect();
    testsupport::Gravador gravador(*conexao);
    TFiliaisDao dao(*conexao);
    // buscaCnpj returns the CGC column; an unknown code gives an empty string rather than an
    // error.
    EXPECT_EQ(dao.buscaCnpj("02"), "12.345.678/0002-71");
    EXPECT_EQ(dao.buscaCnpj("99"), "");
    EXPECT_EQ(gravador.textos().front(),
              "SELECT FILIAIS.CGC                     FROM FILIAIS                     "
              "      WHERE FILIAIS.CODEMPRESA = :CODEMPRESA ");
}

TEST_F(TFiliaisTest, TheBusinessObjectReadsOverTheSharedConnection) {
    const std::optional<TFiliais> goiania = TFilialBO::getInstancia().buscaFilial("02");
    ASSERT_TRUE(goiania);
    EXPECT_EQ(goiania->Nomeempresa, "Filial Goiânia");
    // The seeded "x" is not a whole number, so it reads 0.
    EXPECT_EQ(goiania->INDEXIGIBILIDADEISS, 0); // holds "x"
    EXPECT_FALSE(TFilialBO::getInstancia().buscaFilial("99"));

    const std::optional<TColFiliais> todas = TFilialBO::getInstancia().listaFiliais("", "");
    ASSERT_TRUE(todas);
    // The business object list uses the default ascending order over the three seeded branches.
    EXPECT_EQ(codigos(*todas), (std::vector<std::string>{"01", "02", "03"}));
}

TEST_F(TFiliaisTest, AMissingRequiredColumnFailsBothLoadsWithTheirOwnSentence) {
    // NIRE is required, so both the single load and the list fail.
    banco_.executa({"ALTER TABLE FILIAIS DROP NIRE"});
    try {
        TFilialBO::getInstancia().buscaFilial("01");
        FAIL() << "no error";
    } catch (const Erro& e) {
        EXPECT_STREQ(e.what(), "Falha ao buscar dados da Filial \"01\".\r\nCampo 'NIRE' não encontrado");
        EXPECT_TRUE(base::causa<db::Error>(e));
    }
    // The list failure opens with its own sentence, which names no branch.
    EXPECT_EQ(falhaDe([] { TFilialBO::getInstancia().listaFiliais("", ""); }),
              "Falha ao buscar lista de filiais.\r\nCampo 'NIRE' não encontrado");
}

TEST_F(TFiliaisTest, AStatesTableWithoutARequiredColumnFailsTheBranch) {
    // A required column missing from ESTADOS fails the whole branch load, unlike a missing state
    // row, which only leaves UF empty.
    banco_.executa({"ALTER TABLE ESTADOS DROP MVA"});
    EXPECT_EQ(falhaDe([] { TFilialBO::getInstancia().buscaFilial("02"); }),
              "Falha ao buscar dados da Filial \"02\".\r\nCampo 'MVA' não encontrado");
}

} // namespace
} // namespace login::teste
