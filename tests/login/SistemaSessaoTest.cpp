/*
 * Exercises TSessao, the state of one login session. It maps a three-letter system code to a
 * number and back, starts empty and fails with a message when the login is asked for too early,
 * and queries the computer name once and keeps it. It also keeps the access level per window set
 * through setNivelAcesso. Each test uses its own local session, apart from the check that
 * getInstancia always returns the same object.
 */
#include "FalhaDe.h"
#include "login/Erro.h"
#include "login/TSessao.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace login::teste {
namespace {

TEST(TSessao, KeepsTheSystemCodeAsItsNumberAndReadsItBack) {
    struct Caso {
        std::string codigo;
        int numero;
        std::string lido;
    };
    // Each case gives the code set, the number expected and the code read back. "CMP" shares 9
    // with "COM", so it reads back as "COM". 20 is the number for any unknown code, and it reads
    // back as empty text.
    const std::vector<Caso> casos = {
        {"FAT", 0, "FAT"},
        {"BAN", 1, "BAN"},
        {"CXA", 2, "CXA"},
        {"REC", 3, "REC"},
        {"PAG", 4, "PAG"},
        {"LIV", 5, "LIV"},
        {"LIT", 6, "LIT"},
        {"MLT", 7, "MLT"},
        {"MAT", 8, "MAT"},
        {"COM", 9, "COM"},
        {"CMP", 9, "COM"},
        {"CTB", 10, "CTB"},
        {"VD2", 11, "VD2"},
        {"PST", 12, "PST"},
        {"ORS", 13, "ORS"},
        {"ECF", 14, "ECF"},
        {"SPD", 15, "SPD"},
        {"STG", 16, "STG"},
        {"PED", 17, "PED"},
        {"SCC", 18, "SCC"},
        {"ETG", 19, "ETG"},
        {"RGM", 21, "RGM"},
        {"MXT", 22, "MXT"},
        {"PLM", 23, "PLM"},
        {"NFC", 24, "NFC"},
        {"CTE", 25, "CTE"},
        {"ERP", 26, "ERP"},
        {"COC", 27, "COC"},
        {"RNF", 28, "RNF"},
        // The console's own code and anything else the ERP does not know; comparison is exact.
        {"INT", 20, ""},
        {"", 20, ""},
        {"fat", 20, ""},
        {"FAT ", 20, ""},
    };
    // A fresh session per case keeps a code set by an earlier case from leaking into the next.
    for (const Caso& caso : casos) {
        TSessao sessao;
        sessao.setSistema(caso.codigo);
        EXPECT_EQ(sessao.numeroSistema(), caso.numero) << caso.codigo;
        EXPECT_EQ(sessao.getSistema(), caso.lido) << caso.codigo;
    }
}

TEST(TSessao, StartsEmptyAndSaysSoWhenAskedForTheLogin) {
    TSessao sessao;
    // falhaDe returns the message of what the lambda throws; both getters fail before a login is
    // set instead of returning empty values.
    EXPECT_EQ(falhaDe([&] { sessao.getFilialLogada(); }), "Filial Logada não definida.");
    EXPECT_EQ(falhaDe([&] { sessao.getUsuarioLogado(); }), "Usuário logado não definido.");
    // Number 0 is the starting value, and it reads back as "FAT", as in the first row of the
    // table.
    EXPECT_EQ(sessao.numeroSistema(), 0);
    EXPECT_EQ(sessao.getSistema(), "FAT");
    EXPECT_EQ(sessao.getDataMovimento(), db::Timestamp{});
    EXPECT_FALSE(sessao.getFiliais());
    EXPECT_FALSE(sessao.getNiveisAcesso());
    EXPECT_EQ(&TSessao::getInstancia(), &TSessao::getInstancia());
}

TEST(TSessao, ComputerNameIsAskedOnceAndKept) {
    TSessao sessao;
    const std::string& nome = sessao.getNomeComputador();
    EXPECT_FALSE(nome.empty());
    EXPECT_LE(nome.size(), 15u);
    // The same reference on the second call shows the name is stored after the first query, not
    // asked for again.
    EXPECT_EQ(&sessao.getNomeComputador(), &nome);
}

TEST(TSessao, AccessLevelsHoldOneEntryPerWindowTheLatestLast) {
    TSessao sessao;
    sessao.setNivelAcesso("3", "CONFIGURAÇÃO");
    sessao.setNivelAcesso("5", "EXCLUSÃO DE ITENS");
    // The same window in other letter case replaces the first entry: it moves last with level 1
    // but keeps the name it was first set with, so two entries remain.
    sessao.setNivelAcesso("1", "configuraÇÃO");

    ASSERT_TRUE(sessao.getNiveisAcesso());
    const auto& itens = sessao.getNiveisAcesso()->itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].Form, "EXCLUSÃO DE ITENS");
    EXPECT_EQ(itens[0].Nivel, 0);             // "5" grants the menu item but is no level 0 to 3
    EXPECT_EQ(itens[1].Form, "CONFIGURAÇÃO"); // the entry keeps the name it was first set with
    EXPECT_EQ(itens[1].Nivel, 1);

    // After clearing, getNiveisAcesso gives no list at all, and the next set starts a new list
    // with one entry.
    sessao.limpaNiveisAcesso();
    EXPECT_FALSE(sessao.getNiveisAcesso());
    sessao.setNivelAcesso("2", "X");
    EXPECT_EQ(sessao.getNiveisAcesso()->itens().size(), 1u);
}

} // namespace
} // namespace login::teste
