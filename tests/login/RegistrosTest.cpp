/*
 * Checks the default values of the two record types TCadusua and TFiliais and the read mode of
 * each entry in their column tables. contaLeituras tallies a column table by its Leitura. The
 * count tests then pin the totals and the names on either side of index 50 and index 73, which are
 * the required counts.
 */
#include "login/TCadusua.h"
#include "login/TFiliais.h"

#include <gtest/gtest.h>

#include <span>

namespace login::teste {
namespace {

// Resets all three tallies before counting, so the caller's uninitialised ints are safe to pass.
// Any Leitura other than Obrigatoria or Opcional is counted in nenhuma.
template <class Registro>
void contaLeituras(std::span<const Coluna<Registro>> colunas, int& obrigatorias, int& opcionais,
                   int& nenhuma) {
    obrigatorias = opcionais = nenhuma = 0;
    // The nested conditional yields a reference to one of the three counters, so the trailing ++
    // increments exactly the one chosen for this column.
    for (const auto& coluna : colunas)
        (coluna.leitura == Leitura::Obrigatoria ? obrigatorias
         : coluna.leitura == Leitura::Opcional  ? opcionais
                                                : nenhuma)++;
}

// Most fields start at zero, false or empty. The four checked above are the exceptions:
// ImprimeRelOutrasFiliais is 1, and three permission flags start true.
TEST(TCadusua, StartsEmptyWithTheFourExceptions) {
    const TCadusua usuario;
    EXPECT_EQ(usuario.ImprimeRelOutrasFiliais, 1);
    EXPECT_TRUE(usuario.InformaTaxaJurosPrevenda);
    EXPECT_TRUE(usuario.ConsultaPedidosFaturados);
    EXPECT_TRUE(usuario.ConsultaPedidosNaoFaturados);
    EXPECT_FALSE(usuario.ExcluirItemDAV);
    EXPECT_FALSE(usuario.AcessarRentabilidadePrevenda);
    EXPECT_EQ(usuario.Tempoocioso, 0);
    EXPECT_EQ(usuario.Percdescmax, 0.0);
    EXPECT_EQ(usuario.Usuario, "");
    EXPECT_EQ(usuario.Version, db::Timestamp{});
}

TEST(TCadusua, FiftyColumnsAreRequiredThirtyOptionalAndThreeNeverRead) {
    int obrigatorias, opcionais, nenhuma;
    contaLeituras(TCadusua::colunas(), obrigatorias, opcionais, nenhuma);
    EXPECT_EQ(obrigatorias, 50);
    EXPECT_EQ(opcionais, 30);
    EXPECT_EQ(nenhuma, 3);
    // With 50 required columns, indices 49 and 50 are the names on either side of that count in
    // the table.
    EXPECT_EQ(TCadusua::colunas()[49].nome, "Version");
    EXPECT_EQ(TCadusua::colunas()[50].nome, "HabilitaPrecodeCustoOrdProd");
}

TEST(TFiliais, StartsEmptyWithTaxCharacteristic99AndEmptyCityAndState) {
    const TFiliais filial;
    EXPECT_EQ(filial.Caracteristica_Tributaria, 99);
    EXPECT_EQ(filial.Codempresa, "");
    EXPECT_EQ(filial.Ordemdiario, 0);
    EXPECT_EQ(filial.INDEXIGIBILIDADEISS, 0);
    EXPECT_EQ(filial.EnvXML_Data_Ult_Disparo, db::Timestamp{});
    // ASSERT rather than EXPECT, so that a null Cidade or UF stops the test before the dereference
    // below.
    ASSERT_TRUE(filial.Cidade);
    EXPECT_EQ(filial.Cidade->Codcidade, "");
    EXPECT_EQ(filial.Cidade->AliqIRRF, 0.0);
    ASSERT_TRUE(filial.UF);
    EXPECT_FALSE(filial.UF->DescAbateIcms);
}

TEST(TFiliais, SeventyThreeColumnsAreRequiredAndTwentySixOptional) {
    // With the city and the state looked up by code, 101 properties in all.
    int obrigatorias, opcionais, nenhuma;
    contaLeituras(TFiliais::colunas(), obrigatorias, opcionais, nenhuma);
    EXPECT_EQ(obrigatorias, 73);
    EXPECT_EQ(opcionais, 26);
    EXPECT_EQ(nenhuma, 0);
    // Same boundary check as for TCadusua: 73 required columns put these two names at indices 72
    // and 73.
    EXPECT_EQ(TFiliais::colunas()[72].nome, "CADESPINSS_CEI");
    EXPECT_EQ(TFiliais::colunas()[73].nome, "GERARETENCAOISS");
}

} // namespace
} // namespace login::teste
