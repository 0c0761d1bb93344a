// Ok: the list stored as the targets of synchronisation, in one transaction.
#include "BancoCadastro.h"

#include "registry/CadFilial.h"
#include "registry/Erro.h"
#include "support/Gravador.h"

#include <gtest/gtest.h>

namespace {

using cadastrotest::BancoCadastro;
using registry::CadFilial;
using testsupport::Gravador;
using Textos = std::vector<std::string>;

// The window opened on the database, its upgrades done.
std::unique_ptr<CadFilial> abre(BancoCadastro& b) {
    auto cad = std::make_unique<CadFilial>(b.cn);
    cad->FormCreate();
    return cad;
}

registry::Linha& linha(CadFilial& cad, std::string_view texto) {
    for (auto& l : cad.Lista)
        if (l.texto == texto)
            return l;
    throw std::runtime_error("no line " + std::string(texto));
}

// The change log holding exactly these items.
void itens(BancoCadastro& b, std::initializer_list<int> ordens) {
    b.cn.execute("DELETE FROM MVINTEGGERAL");
    for (int ordem : ordens)
        b.cn.execute("INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA) VALUES (" + std::to_string(ordem) +
                     ", 'I', 'CLIENTE')");
}

std::string mensagemGravacao(CadFilial& cad) {
    try {
        cad.BtOkClick();
    } catch (const registry::Erro& e) {
        return e.what();
    }
    return {};
}

TEST(GravaFiliais, ANewTargetStartsAfterTheItemsThatExistAndOldTargetsKeepTheirMarks) {
    BancoCadastro b;
    auto cad = abre(b);
    b.cn.execute("UPDATE IGFMAQUINA SET ULTIMOID = 77, ULTIDSERVER = 88 WHERE MAQUINA = '02'");

    itens(b, {});
    linha(*cad, "01 - Matriz São Paulo").marcada = true;
    Gravador gravador(b.cn);
    cad->BtOkClick();
    EXPECT_EQ(gravador.comandos(),
              (Textos{"Insert Into IGFMaquina ( Maquina, UltimoID, UltIDServer ) Values ('01',0,0)"}));
    EXPECT_EQ(b.alvos(), (Textos{"01|0000|0|0", "02|0000|77|88", "03|0000|<null>|<null>"}));

    // Removed, then registered again once the change log reaches 500.
    itens(b, {7, 500, 31});
    cad = abre(b);
    linha(*cad, "01 - Matriz São Paulo").marcada = false;
    cad->BtOkClick();
    EXPECT_EQ(b.alvos(), (Textos{"02|0000|77|88", "03|0000|<null>|<null>"}));
    cad = abre(b);
    cad->chkMarcarClick(true);
    cad->BtOkClick();
    EXPECT_EQ(b.alvos(), (Textos{"01|0000|0|500", "02|0000|77|88", "03|0000|<null>|<null>"}));
}

TEST(GravaFiliais, UntickingABranchRemovesEveryRowOfItMachinesIncluded) {
    BancoCadastro b;
    b.executa("INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF) VALUES ('02', '001');"
              "INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF) VALUES ('02', '002');");
    auto cad = abre(b);
    linha(*cad, "02 - Filial Goiânia").marcada = false;
    Gravador gravador(b.cn);
    cad->BtOkClick();
    // An unticked branch is removed whether it was registered or not.
    EXPECT_EQ(gravador.comandos(), (Textos{"Delete From IGFMaquina Where Maquina = '02'",
                                           "Delete From IGFMaquina Where Maquina = '01'"}));
    EXPECT_EQ(b.pares(), Textos{"03|0000"});
}

TEST(GravaFiliais, QuotesAndAccentsInBranchesTravelIntact) {
    BancoCadastro b;
    b.executa("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('4''', 'Loja d''Ávila \"Centro\"');");
    auto cad = abre(b);
    auto& nova = linha(*cad, "4' - Loja d'Ávila \"Centro\"");
    nova.marcada = true;
    Gravador gravador(b.cn);
    cad->BtOkClick();
    const auto& enviados = gravador.textos();
    EXPECT_NE(
        std::find(enviados.begin(), enviados.end(), "Select Maquina From IGFMaquina Where Maquina = '4'''"),
        enviados.end());
    EXPECT_EQ(b.linhas("SELECT MAQUINA FROM IGFMAQUINA WHERE MAQUINA STARTING WITH '4'"), Textos{"4'"});

    cad = abre(b);
    EXPECT_TRUE(linha(*cad, "4' - Loja d'Ávila \"Centro\"").marcada);
}

TEST(GravaFiliaisMaquinas, AddedLinesCountOnlyTickedAndTheLaterOfTwoDecides) {
    BancoCadastro b;
    b.defineWebService("S");
    itens(b, {12, 500});
    auto cad = abre(b);
    const auto adiciona = [&](const char* filial, const char* maquina) {
        cad->edtFilial = filial;
        cad->edtFilialExit();
        cad->cmbCodMaquina = maquina;
        EXPECT_TRUE(cad->btnAdicionarClick());
        return cad->Lista.size() - 1;
    };
    adiciona("01", "001"); // left unticked: not stored
    cad->Lista[adiciona("01", "002")].marcada = true;
    cad->Lista[adiciona("02", "003")].marcada = true; // the same pair twice, both ticked: one row
    cad->Lista[adiciona("02", "003")].marcada = true;
    cad->Lista[adiciona("03", "004")].marcada = true; // ticked, then unticked by a later line
    adiciona("03", "004");
    Gravador gravador(b.cn);
    cad->BtOkClick();

    EXPECT_EQ(b.alvos(),
              (Textos{"01|002|0|500", "02|0000|<null>|<null>", "02|003|0|500", "03|0000|<null>|<null>"}));
    const auto insercoes = gravador.comecandoCom({"Insert"});
    ASSERT_EQ(insercoes.size(), 3u);
    EXPECT_EQ(insercoes[0], "Insert Into IGFMaquina ( Maquina, UltimoID, UltIDServer,MaquinaECF )\r\n"
                            "Values (:PMaquina, :PUltimoID, :PUltIDServer, :PMaquinaECF)");
    EXPECT_EQ(gravador.comecandoCom({"Delete"}),
              (Textos{"Delete From IGFMaquina Where Maquina = '01' And MaquinaECF = '001'",
                      "Delete From IGFMaquina Where Maquina = '03' And MaquinaECF = '004'"}));
}

TEST(GravaFiliaisMaquinas, BindsTheKeysAndMarksAsText) {
    BancoCadastro b;
    b.defineWebService("S");
    itens(b, {500});
    auto cad = abre(b);
    cad->AdicionaLinha(*cad->LocalizaFilial("01"), "009", true);
    Gravador gravador(b.cn);
    cad->BtOkClick();
    std::vector<std::pair<std::string, db::Value>> parametros;
    for (const auto& evento : gravador.eventos())
        if (evento.sql.starts_with("Insert"))
            parametros = evento.params;
    using P = std::pair<std::string, db::Value>;
    EXPECT_EQ(parametros, (std::vector<P>{{"PMAQUINA", std::string("01")},
                                          {"PULTIMOID", std::string("0")},
                                          {"PULTIDSERVER", std::string("500")},
                                          {"PMAQUINAECF", std::string("009")}}));
}

TEST(GravaFiliaisMaquinas, UntickingAPairRemovesOnlyThatPair) {
    BancoCadastro b;
    b.defineWebService("S");
    b.executa("INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF) VALUES ('02', '001');");
    auto cad = abre(b);
    linha(*cad, "02 - 001 | Filial Goiânia").marcada = false;
    cad->BtOkClick();
    EXPECT_EQ(b.pares(), (Textos{"02|0000", "03|0000"}));
}

TEST(GravaFiliaisMaquinas, ABranchCodeShorterThanTwoCharactersKeepsItsKeys) {
    // A one-character code shifts the machine code out of its columns in the line's text;
    // the line still stores the pair it was read from.
    BancoCadastro b;
    b.defineWebService("S");
    b.executa("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('7', 'Quiosque');"
              "INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF) VALUES ('7', '001');");
    auto cad = abre(b);
    EXPECT_EQ(linha(*cad, "7 - 001 | Quiosque").maquina, "001");
    cad->BtOkClick();
    EXPECT_EQ(b.pares(), (Textos{"02|0000", "03|0000", "7|001"}));

    cad = abre(b);
    linha(*cad, "7 - 001 | Quiosque").marcada = false;
    cad->BtOkClick();
    EXPECT_EQ(b.pares(), (Textos{"02|0000", "03|0000"}));
}

TEST(GravaFiliais, AFailureStoresNoneOfTheLines) {
    BancoCadastro b;
    auto cad = abre(b);
    linha(*cad, "02 - Filial Goiânia").marcada = false;  // a delete, done first
    linha(*cad, "01 - Matriz São Paulo").marcada = true; // an insert, which fails
    b.cn.execute("ALTER TABLE IGFMAQUINA DROP ULTIDSERVER");

    const auto mensagem = mensagemGravacao(*cad);
    EXPECT_EQ(mensagem.rfind("Erro ao gravar parametros. Motivo : ", 0), 0u) << mensagem;
    EXPECT_NE(mensagem.find("ULTIDSERVER"), std::string::npos) << mensagem;
    EXPECT_FALSE(b.cn.inTransaction());
    EXPECT_EQ(b.linhas("SELECT MAQUINA FROM IGFMAQUINA ORDER BY 1"), (Textos{"02", "03"}));
}

TEST(GravaFiliais, AModeChangedSinceOpeningStoresNothing) {
    // Branch lines read as machine lines would register branch names as machine codes.
    for (const char* depois : {"S", "N"}) {
        SCOPED_TRACE(depois);
        BancoCadastro b;
        b.defineWebService(depois[0] == 'S' ? "N" : "S");
        auto cad = abre(b);
        cad->chkMarcarClick(true);
        for (auto& l : cad->Lista)
            l.marcada = !l.marcada;
        b.defineWebService(depois);
        const auto antes = b.alvos();

        EXPECT_EQ(mensagemGravacao(*cad), CadFilial::MensagemModoMudou);
        EXPECT_EQ(b.alvos(), antes);
    }
}

} // namespace
