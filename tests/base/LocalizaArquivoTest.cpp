/*
 * Tests for LocalizaArquivo, which looks for a regular file in a folder by name regardless of
 * letter case. It returns the path with the name as stored on disk, or std::nullopt when nothing
 * matches.
 */
#include "base/LocalizaArquivo.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(LocalizaArquivo, AchaONomeEmQualquerCaixa) {
    testsupport::TempDir pasta;
    testsupport::writeFile(pasta / "CAMINHO.INI", "");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "Caminho.ini"), pasta / "CAMINHO.INI");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "caminho.ini"), pasta / "CAMINHO.INI");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "Caminho.Dir"), std::nullopt);
}

// When several case variants exist, an exact match is returned first. Otherwise "CAMINHO.INI" wins
// over "Caminho.INI", matching byte order, because 'A' (0x41) sorts before 'a' (0x61) at the
// second character.
TEST(LocalizaArquivo, NomeExatoVenceEDepoisOrdemDosNomes) {
    testsupport::TempDir pasta;
    testsupport::writeFile(pasta / "caminho.ini", "");
    testsupport::writeFile(pasta / "CAMINHO.INI", "");
    testsupport::writeFile(pasta / "Caminho.INI", "");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "caminho.ini"), pasta / "caminho.ini");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "Caminho.ini"), pasta / "CAMINHO.INI");
}

// Folders with a matching name are skipped, and a folder that does not exist gives std::nullopt
// instead of throwing.
TEST(LocalizaArquivo, PastaComONomeNaoEhArquivo) {
    testsupport::TempDir pasta;
    std::filesystem::create_directories(pasta / "Caminho.ini");
    std::filesystem::create_directories(pasta / "CAMINHO.INI");
    EXPECT_EQ(LocalizaArquivo(pasta.path(), "Caminho.ini"), std::nullopt);
    EXPECT_EQ(LocalizaArquivo(pasta / "nao-existe", "Caminho.ini"), std::nullopt);
}

} // namespace
} // namespace base
