// Ok: the list stored as the targets of synchronisation, in one transaction.
#include "BancoCadastro.h"

#include "db/Error.h"
#include "db/ScriptRunner.h"
#include "registry/CadFilial.h"
#include "registry/Erro.h"
#include "support/Gravador.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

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

// What Ok says when a row it needs stays held past the wait.
std::string mensagemEmUso() {
    return "Erro ao gravar parametros. Motivo : " +
           std::string(db::TabelaEmUso("IGFMAQUINA", db::Error("")).what());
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
    // Only what was unticked is removed; 01, unticked from the start, is left alone.
    EXPECT_EQ(gravador.comandos(), (Textos{"Delete From IGFMaquina Where Maquina = '02'"}));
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
    // One insert per pair that ends ticked; the lines left unticked were never registered, so
    // nothing is deleted.
    const auto insercoes = gravador.comecandoCom({"Insert"});
    ASSERT_EQ(insercoes.size(), 2u);
    EXPECT_EQ(insercoes[0], "Insert Into IGFMaquina ( Maquina, UltimoID, UltIDServer,MaquinaECF )\r\n"
                            "Values (:PMaquina, :PUltimoID, :PUltIDServer, :PMaquinaECF)");
    EXPECT_EQ(gravador.comecandoCom({"Delete"}), Textos{});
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

// Another administrator (or the command line) stores targets while the window is open, and the
// replication processes move the marks: Ok applies the ticks changed in this window, on the rows
// as they are then, and leaves every other row as it found it.
TEST(GravaFiliais, OkAppliesOnlyWhatWasChangedInTheWindowOnTheRowsAsStoredThen) {
    struct Caso {
        const char* nome;
        bool maquinas;
        const char* meioTempo; // committed by another attachment after the window opened
        std::function<void(CadFilial&)> marca;
        Textos esperado;
    };
    const auto marca = [](const char* texto, bool marcada) {
        return [=](CadFilial& cad) { linha(cad, texto).marcada = marcada; };
    };
    const Caso casos[] = {
        {"a target registered meanwhile is not removed by a line left unticked",
         false,
         "INSERT INTO IGFMAQUINA (MAQUINA, ULTIMOID, ULTIDSERVER) VALUES ('01', 41, 500);",
         marca("02 - Filial Goiânia", false),
         {"01|0000|41|500", "03|0000|9|8"}},
        {"a target ticked here and registered meanwhile keeps its row and marks",
         false,
         "INSERT INTO IGFMAQUINA (MAQUINA, ULTIMOID, ULTIDSERVER) VALUES ('01', 41, 500);",
         marca("01 - Matriz São Paulo", true),
         {"01|0000|41|500", "02|0000|7|5", "03|0000|9|8"}},
        {"a target removed meanwhile is not registered again by a line left ticked",
         false,
         "DELETE FROM IGFMAQUINA WHERE MAQUINA = '03';",
         marca("01 - Matriz São Paulo", true),
         {"01|0000|0|600", "02|0000|7|5"}},
        {"marks moved meanwhile are kept",
         false,
         "UPDATE IGFMAQUINA SET ULTIMOID = 70, ULTIDSERVER = 600 WHERE MAQUINA = '02';",
         marca("01 - Matriz São Paulo", true),
         {"01|0000|0|600", "02|0000|70|600", "03|0000|9|8"}},
        {"a target unticked here and removed meanwhile is simply gone",
         false,
         "DELETE FROM IGFMAQUINA WHERE MAQUINA = '02';",
         marca("02 - Filial Goiânia", false),
         {"03|0000|9|8"}},
        {"machine mode: a pair registered meanwhile survives the removal of another",
         true,
         "INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF, ULTIMOID, ULTIDSERVER) VALUES ('01', '005', 3, 4);",
         marca("02 - 0000 | Filial Goiânia", false),
         {"01|005|3|4", "03|0000|9|8"}},
        {"machine mode: a pair added here and registered meanwhile keeps its marks",
         true,
         "INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF, ULTIMOID, ULTIDSERVER) VALUES ('01', '005', 3, 4);",
         [](CadFilial& cad) { cad.AdicionaLinha(*cad.LocalizaFilial("01"), "005", true); },
         {"01|005|3|4", "02|0000|7|5", "03|0000|9|8"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        BancoCadastro b;
        if (caso.maquinas)
            b.defineWebService("S");
        itens(b, {600});
        auto cad = abre(b); // adds the columns of the marks
        b.executa("UPDATE IGFMAQUINA SET ULTIMOID = 7, ULTIDSERVER = 5 WHERE MAQUINA = '02';"
                  "UPDATE IGFMAQUINA SET ULTIMOID = 9, ULTIDSERVER = 8 WHERE MAQUINA = '03';");
        auto outra = b.conecta();
        db::runScript(*outra, caso.meioTempo);
        caso.marca(*cad);
        cad->BtOkClick();
        EXPECT_EQ(b.alvos(), caso.esperado);
    }
}

// A replication process holds a row Ok must remove: Ok waits a bounded time, then says which
// table is held and stores none of the changes; the window keeps its lines, and Ok once the row
// is free stores them all.
TEST(GravaFiliais, ARowHeldByAnotherConnectionStopsOkAfterTheWaitWithNothingStored) {
    BancoCadastro b;
    itens(b, {600});
    auto curta = b.conecta("SYSDBA", 1);
    CadFilial cad(*curta);
    cad.FormCreate();
    linha(cad, "01 - Matriz São Paulo").marcada = true;
    linha(cad, "02 - Filial Goiânia").marcada = false;
    const auto antes = b.alvos();
    auto replicacao = b.conecta();
    replicacao->startTransaction();
    replicacao->execute("UPDATE IGFMAQUINA SET ULTIMOID = 12 WHERE MAQUINA = '02'");

    EXPECT_EQ(mensagemGravacao(cad), mensagemEmUso());
    EXPECT_FALSE(curta->inTransaction());
    EXPECT_EQ(b.alvos(), antes);

    replicacao->commit();
    EXPECT_EQ(mensagemGravacao(cad), "");
    EXPECT_EQ(b.alvos(), (Textos{"01|0000|0|600", "03|0000|<null>|<null>"}));
}

// Another store registers the same target at the same moment: while it has not committed, its
// key is held and Ok stops after the wait with nothing stored; once it has (before Ok's insert or
// while Ok waits on its key), Ok finds the target registered with that store's marks.
TEST(GravaFiliais, ATargetAnotherStoreIsRegisteringIsRegisteredOnceWithItsMarks) {
    BancoCadastro b;
    itens(b, {600});
    auto curta = b.conecta("SYSDBA", 1);
    CadFilial cad(*curta);
    cad.FormCreate();
    linha(cad, "01 - Matriz São Paulo").marcada = true;
    auto outra = b.conecta();
    outra->startTransaction();
    outra->execute("INSERT INTO IGFMAQUINA (MAQUINA, ULTIMOID, ULTIDSERVER) VALUES ('01', 41, 500)");

    EXPECT_EQ(mensagemGravacao(cad), mensagemEmUso());
    EXPECT_EQ(b.linhas("SELECT MAQUINA FROM IGFMAQUINA ORDER BY 1"), (Textos{"02", "03"}));

    // Waiting far longer than the other store takes to commit.
    auto longa = b.conecta("SYSDBA", 60);
    CadFilial denovo(*longa);
    denovo.FormCreate();
    linha(denovo, "01 - Matriz São Paulo").marcada = true;
    std::thread confirma([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        outra->commit();
    });
    const auto mensagem = mensagemGravacao(denovo);
    confirma.join();
    EXPECT_EQ(mensagem, "");
    EXPECT_EQ(b.alvos(), (Textos{"01|0000|41|500", "02|0000|<null>|<null>", "03|0000|<null>|<null>"}));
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
