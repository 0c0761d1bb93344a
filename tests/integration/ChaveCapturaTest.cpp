// Key values as wide as the recording procedure takes them reach the change log whole, and a
// table whose key cannot fit its slot never gets triggers that would fail the ERP's writes.

#include "BancoCaptura.h"
#include "integration/AtualizaCamposIntegracao.h"
#include "integration/LarguraChaveCaptura.h"

#include <gmock/gmock.h>

using namespace capturatest;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ChaveCaptura : public BancoCaptura {
protected:
    void atualiza() { integracao::AtualizaCamposIntegracao(rotinas, cn, query); }
    // The refusal text, or "" when the triggers were created.
    std::string recusa(const std::string& tabela) {
        try {
            cria(tabela);
            return "";
        } catch (const schema::Erro& e) {
            EXPECT_TRUE(triggersDe(tabela).empty()) << tabela;
            return e.what();
        }
    }
};

TEST_F(ChaveCaptura, KeysOfFortyOneToFiftyCharactersAreRecordedWhole) {
    atualiza();
    capturando("PARADIV"); // key ID_DESCRICAO VARCHAR50
    std::vector<Item> esperados;
    for (std::size_t tamanho : {41u, 45u, 50u}) {
        const std::string chave(tamanho, static_cast<char>('A' + tamanho % 26));
        executa("INSERT INTO PARADIV (ID_DESCRICAO, TIPO) VALUES ('" + chave + "', 'S')");
        executa("UPDATE PARADIV SET TIPO = 'I' WHERE ID_DESCRICAO = '" + chave + "'");
        executa("DELETE FROM PARADIV WHERE ID_DESCRICAO = '" + chave + "'");
        for (const char* acao : {"I", "A", "E"})
            esperados.push_back(item(acao, "PARADIV", {chave}));
    }
    EXPECT_EQ(itens(), esperados);
}

TEST_F(ChaveCaptura, AKeyWiderThanItsSlotIsRefusedByTableFieldAndWidths) {
    atualiza();
    garanteNucleo();
    executa("CREATE TABLE LARGA (ID VARCHAR100 NOT NULL, CONSTRAINT PK_LARGA PRIMARY KEY (ID))");
    executa("CREATE TABLE TERCEIRA (A INTEIRO NOT NULL, B VARCHAR50 NOT NULL, C VARCHAR40 NOT NULL, "
            "CONSTRAINT PK_TERCEIRA PRIMARY KEY (A, B, C))");
    executa("CREATE TABLE NUMERICA (A INTEIRO NOT NULL, B DATA NOT NULL, C INTEIRO NOT NULL, "
            "CONSTRAINT PK_NUMERICA PRIMARY KEY (A, B, C))");
    EXPECT_EQ(
        recusa("LARGA"),
        "Tabela LARGA não pode ter suas alterações registradas: o campo ID da chave primária comporta 100 "
        "caracteres e o registro de alterações guarda no máximo 50 (CHAVE0). As gravações do ERP nessa "
        "tabela falhariam.");
    // 50 characters fit the second slot; the third keeps 30.
    EXPECT_THAT(recusa("TERCEIRA"),
                HasSubstr("o campo C da chave primária comporta 40 caracteres e o registro "
                          "de alterações guarda no máximo 30 (CHAVE2)"));
    EXPECT_THAT(recusa("TERCEIRA"), testing::Not(HasSubstr("campo B")));
    // Numbers and dates written as text fit any slot.
    EXPECT_EQ(recusa("NUMERICA"), "");
}

TEST_F(ChaveCaptura, BeforeTheUpgradeWidensTheLogTheNarrowColumnIsTheLimit) {
    garanteNucleo(); // MVINTEGGERAL made as OK makes it: CHAVE0 of 40
    EXPECT_THAT(recusa("PARADIV"), HasSubstr("comporta 50 caracteres e o registro de alterações guarda no "
                                             "máximo 40 (CHAVE0)"));
    atualiza();
    EXPECT_EQ(recusa("PARADIV"), "");
}

} // namespace
