#include "base/LocalizaArquivo.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(LocalizaArquivo, AchaONomeEmQualquerCaixa) {
    TempDir pasta;
    writeBytes(pasta / "CAMINHO.INI", "");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "Caminho.ini"), pasta / "CAMINHO.INI");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "caminho.ini"), pasta / "CAMINHO.INI");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "Caminho.Dir"), std::nullopt);
}

TEST(LocalizaArquivo, NomeExatoVenceEDepoisOrdemDosNomes) {
    TempDir pasta;
    writeBytes(pasta / "caminho.ini", "");
    writeBytes(pasta / "CAMINHO.INI", "");
    writeBytes(pasta / "Caminho.INI", "");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "caminho.ini"), pasta / "caminho.ini");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "Caminho.ini"), pasta / "CAMINHO.INI");
}

TEST(LocalizaArquivo, PastaComONomeNaoEhArquivo) {
    TempDir pasta;
    std::filesystem::create_directories(pasta / "Caminho.ini");
    std::filesystem::create_directories(pasta / "CAMINHO.INI");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "Caminho.ini"), std::nullopt);
    EXPECT_EQ(LocalizaArquivo(pasta / "nao-existe", "Caminho.ini"), std::nullopt);
}

} // namespace
} // namespace base
