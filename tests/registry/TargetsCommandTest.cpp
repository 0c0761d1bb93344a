// "integweb targets": the registry from the command line, stored as the window stores it.
#include "BancoCadastro.h"

#include "cli/TargetsCommand.h"
#include "registry/Erro.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using cadastrotest::BancoCadastro;
using Textos = std::vector<std::string>;

// Holds the exit code and captured streams of one command run. codigo starts at -1, so a run that
// never set it cannot pass for a 0 or a 1.
struct Saida {
    int codigo = -1;
    std::string out, err;
};

Saida lista(BancoCadastro& b) {
    Saida s;
    std::ostringstream out;
    // The list command takes no error stream, so err stays empty for it.
    s.codigo = cli::runTargetsList(b.cn, out);
    s.out = out.str();
    return s;
}

// adiciona chooses add or remove. maquinas defaults to empty, which remove treats as the whole
// branch and add in machine mode rejects.
Saida registra(BancoCadastro& b, bool adiciona, const std::string& filial, const Textos& maquinas = {}) {
    Saida s;
    std::ostringstream out, err;
    s.codigo = adiciona ? cli::runTargetsAdd(b.cn, filial, maquinas, out, err)
                        : cli::runTargetsRemove(b.cn, filial, maquinas, out, err);
    s.out = out.str();
    s.err = err.str();
    return s;
}

// Leaves MVINTEGGERAL with one row of the given ORDEM. A newly registered target takes that number
// as its ULTIDSERVER: after itensAte(b, 500), adding 02 machine 001 stores "02|001|0|500".
void itensAte(BancoCadastro& b, int ordem) {
    b.cn.execute("DELETE FROM MVINTEGGERAL");
    b.cn.execute("INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA) VALUES (" + std::to_string(ordem) +
                 ", 'I', 'CLIENTE')");
}

// The listing shows registered targets with their marks, printing empty tabs for null marks, then
// the branches outside synchronization. Here 01 is the only branch outside.
TEST(TargetsCommand, BranchModeListsAddsAndRemovesWholeBranches) {
    BancoCadastro b;
    auto s = lista(b);
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.out, "Modo: filiais (cada alvo é uma filial inteira)\n"
                     "Filial\tMáquina\tNome\tULTIMOID\tULTIDSERVER\n"
                     "02\t0000\tFilial Goiânia\t\t\n"
                     "03\t0000\tFilial Belo Horizonte (encerrada)\t\t\n"
                     "Filiais fora da sincronização:\n"
                     "01\tMatriz São Paulo\n");

    itensAte(b, 500);
    s = registra(b, true, "01");
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(s.out, "Filial 01 - Matriz São Paulo: registrada.\n");
    EXPECT_EQ(s.err, "");
    b.cn.execute("UPDATE IGFMAQUINA SET ULTIMOID = 41 WHERE MAQUINA = '01'");
    itensAte(b, 900);
    // Re-adding a registered branch leaves its row untouched. ULTIDSERVER stays 500 although the
    // items now reach 900, and the ULTIMOID of 41 set by hand survives.
    s = registra(b, true, "01");
    EXPECT_EQ(s.out, "Filial 01 - Matriz São Paulo: já estava registrada.\n");
    EXPECT_EQ(lista(b).out, "Modo: filiais (cada alvo é uma filial inteira)\n"
                            "Filial\tMáquina\tNome\tULTIMOID\tULTIDSERVER\n"
                            "01\t0000\tMatriz São Paulo\t41\t500\n"
                            "02\t0000\tFilial Goiânia\t\t\n"
                            "03\t0000\tFilial Belo Horizonte (encerrada)\t\t\n"
                            "Filiais fora da sincronização:\n");

    // 02 also gets a machine row, 001. Removing branch 02 takes both of its rows, as pares shows.
    b.executa("INSERT INTO IGFMAQUINA (MAQUINA, MAQUINAECF) VALUES ('02', '001');");
    s = registra(b, false, "02");
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(s.out, "Filial 02 - Filial Goiânia: removida.\n");
    EXPECT_EQ(b.pares(), (Textos{"01|0000", "03|0000"}));
}

TEST(TargetsCommand, MachineModeRegistersAndRemovesPairs) {
    BancoCadastro b;
    b.defineWebService("S");
    itensAte(b, 500);
    // Machine codes are padded to three digits, so "1" becomes "001". Each new pair gets ULTIMOID
    // 0 and ULTIDSERVER 500, and the branch-level rows keep their null marks.
    auto s = registra(b, true, "02", {"1", "002"});
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(s.out, "Filial 02, máquina 001 (Filial Goiânia): registrada.\n"
                     "Filial 02, máquina 002 (Filial Goiânia): registrada.\n");
    EXPECT_EQ(b.alvos(),
              (Textos{"02|0000|<null>|<null>", "02|001|0|500", "02|002|0|500", "03|0000|<null>|<null>"}));
    EXPECT_EQ(lista(b).out.substr(0, lista(b).out.find('\n')),
              "Modo: máquinas (PARAWEB.UTILIZAINTEGWEBSERVICE = \"S\": cada alvo é uma filial e uma máquina "
              "do ECF)");

    // "9" pads to "009", which was never registered. It is reported as such, and the exit code is
    // still 0.
    s = registra(b, false, "02", {"001", "9"});
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(s.out, "Filial 02, máquina 001 (Filial Goiânia): removida.\n"
                     "Filial 02, máquina 009 (Filial Goiânia): não estava registrada.\n");
    EXPECT_EQ(b.pares(), (Textos{"02|0000", "02|002", "03|0000"}));

    // This also removes 02's branch-level row "0000", leaving only 03.
    s = registra(b, false, "02"); // every machine of the branch
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(b.pares(), Textos{"03|0000"});
}

// Each case runs on a fresh database. A rejected input must exit 1, print an error starting with
// the expected text, write nothing to out, and leave the pairs unchanged.
TEST(TargetsCommand, BadInputFailsWithExitOneAndChangesNothing) {
    struct Caso {
        bool webService;
        bool adiciona;
        const char* filial;
        Textos maquinas;
        const char* erro;
    };
    const Caso casos[] = {
        {false, true, "99", {}, "Filial não cadastrada.\n"},
        {false, true, "0a", {}, "Filial não cadastrada.\n"},
        {true, false, "'", {"001"}, "Filial não cadastrada.\n"},
        {false, true, "01", {"001"}, "A opção --maquina só vale quando a integração usa o web service"},
        {true,
         true,
         "01",
         {"1234"},
         "Código de máquina inválido: \"1234\". Informe de 1 a 3 dígitos (001 a 999)."},
        {true, true, "01", {"a1"}, "Código de máquina inválido: \"a1\"."},
        {true, true, "01", {"0"}, "Código de máquina inválido: \"0\"."},
        {true, true, "01", {}, "Informe a máquina com --maquina"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.erro);
        BancoCadastro b;
        if (caso.webService)
            b.defineWebService("S");
        const auto antes = b.pares();
        const auto s = registra(b, caso.adiciona, caso.filial, caso.maquinas);
        EXPECT_EQ(s.codigo, 1);
        // rfind with position 0 returns 0 only when err starts with the expected text, so this is
        // a prefix check.
        EXPECT_EQ(s.err.rfind(caso.erro, 0), 0u) << s.err;
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(b.pares(), antes);
    }
}

TEST(TargetsCommand, AStoreThatFailsIsRaisedWithNothingStored) {
    // The user may not alter IGFMAQUINA: the column upgrade is told, the list is used, and the
    // insert naming ULTIMOID fails as a whole.
    BancoCadastro b;
    b.executa("GRANT SELECT ON FILIAIS TO JOANA; GRANT SELECT ON PARAWEB TO JOANA;"
              "GRANT SELECT ON MVINTEGGERAL TO JOANA; GRANT ALL ON IGFMAQUINA TO JOANA;");
    auto joana = b.conecta("JOANA");
    std::ostringstream out, err;
    // This failure is thrown as registry::Erro instead of returning exit code 1. The failed column
    // upgrade is written to err first, and out and the IGFMAQUINA rows stay as they were.
    try {
        cli::runTargetsAdd(*joana, "01", {}, out, err);
        FAIL() << "stored without ULTIMOID";
    } catch (const registry::Erro& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao gravar parametros. Motivo : ", 0), 0u) << e.what();
    }
    EXPECT_EQ(err.str().rfind("Ocorreu erro ao atualizar campo ultimoid na tabela igfmaquina. Motivo: ", 0),
              0u)
        << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(b.linhas("SELECT MAQUINA FROM IGFMAQUINA ORDER BY 1"), (Textos{"02", "03"}));
}

} // namespace
