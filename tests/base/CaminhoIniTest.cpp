/*
 * Tests the settings file that holds the database location. gravarCaminhoIni stores the location
 * as plain text and the user and password as codes from Codifica, and lerCaminhoIni decodes them
 * back. caminhoIniPadrao finds the file in the executable's folder, which overrideExecutableDir
 * sets for a test and an empty path resets.
 */
#include "base/CaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "base/Paths.h"
#include "base/Win1252.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace base;

namespace {

// A code as this file is written: 64 characters, digits and upper-case letters only.
bool isCode(const std::string& text) {
    return text.size() == 64 && std::ranges::all_of(text, [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'Z');
           });
}

TEST(CaminhoIni, RoundTripStoresUserAndPasswordAsCodes) {
    const CaminhoIni cases[] = {
        {"servidor:/dados/ERP.FDB", "SYSDBA", "segredo"},
        {"/var/lib/firebird/data/ERP.FDB", "operador", ""}, // an empty password is allowed
        {"/dados/ERP Loja 1.FDB", "João", "çãé€ 123"},
    };
    for (const CaminhoIni& valores : cases) {
        testsupport::TempDir dir;
        // Each case writes into a folder of its own, so the file is always new.
        gravarCaminhoIni(dir / "caminho.ini", valores);
        EXPECT_EQ(lerCaminhoIni(dir / "caminho.ini"), valores);

        const IniFile ini(dir / "caminho.ini");
        EXPECT_EQ(ini.readString("DATABASEESTOQUE", "CAMINHO"), valores.caminho); // plain text
        const std::string usuario = ini.readString("DATABASEESTOQUE", "USUARIO");
        const std::string senha = ini.readString("DATABASEESTOQUE", "SENHA");
        EXPECT_TRUE(isCode(usuario)) << usuario;
        EXPECT_TRUE(isCode(senha)) << senha;
        EXPECT_EQ(Decodifica(usuario), valores.usuario);
        EXPECT_EQ(Decodifica(senha), valores.senha);
    }
}

// Only the values of DATABASEESTOQUE change. Everything before CAMINHO and the sections after it
// stay byte for byte, CRLF endings and blank lines included.
TEST(CaminhoIni, WritingKeepsTheOtherSections) {
    testsupport::TempDir dir;
    const std::string before =
        "[LOG]\r\nAtivo=S\r\n\r\n"
        "[DATABASEESTOQUE]\r\nCAMINHO=antigo:/ERP.FDB\r\nUSUARIO=00\r\nSENHA=00\r\n\r\n"
        "[DATABASENF]\r\nCaminho=nf:/NF.FDB\r\n\r\n"
        "[LOGCOMPLETO]\r\nAtivo=N\r\n";
    testsupport::writeFile(dir / "caminho.ini", before);
    gravarCaminhoIni(dir / "caminho.ini", {"novo:/ERP.FDB", "SYSDBA", "x"});

    const std::string after = testsupport::readFile(dir / "caminho.ini");
    EXPECT_EQ(after.substr(0, after.find("CAMINHO=")), before.substr(0, before.find("CAMINHO=")));
    const std::string tail = "\r\n\r\n[DATABASENF]\r\nCaminho=nf:/NF.FDB\r\n\r\n[LOGCOMPLETO]\r\nAtivo=N\r\n";
    EXPECT_TRUE(after.ends_with(tail)) << after;
    EXPECT_EQ(lerCaminhoIni(dir / "caminho.ini"), (CaminhoIni{"novo:/ERP.FDB", "SYSDBA", "x"}));
}

// Reading cannot tell typed text from a code: whatever USUARIO holds goes through Decodifica, so a
// plain "SYSDBA" comes back as another text.
TEST(CaminhoIni, HandTypedPlainUserDecodesToAnotherText) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "caminho.ini", "[DatabaseEstoque]\nCaminho=srv:/ERP.FDB\nUsuario=SYSDBA\nSenha=abc\n");
    const CaminhoIni lido = lerCaminhoIni(dir / "caminho.ini");
    EXPECT_EQ(lido.caminho, "srv:/ERP.FDB");
    EXPECT_NE(lido.usuario, "SYSDBA");
    EXPECT_NE(lido.senha, "abc");
    EXPECT_EQ(lido.usuario, Decodifica("SYSDBA"));
}

// A missing file gives every field empty, and a file with only USUARIO gives the other two fields
// empty.
TEST(CaminhoIni, MissingFileOrKeysReadEmpty) {
    testsupport::TempDir dir;
    EXPECT_EQ(lerCaminhoIni(dir / "caminho.ini"), CaminhoIni{});
    testsupport::writeFile(dir / "caminho.ini", "[DATABASEESTOQUE]\nUSUARIO=" + Codifica("SYSDBA", 32) + "\n");
    EXPECT_EQ(lerCaminhoIni(dir / "caminho.ini"), (CaminhoIni{"", "SYSDBA", ""}));
}

// The check comes before the write: a password or location outside Windows-1252 throws
// EncodingError and no file is created.
TEST(CaminhoIni, TextOutsideWin1252WritesNothing) {
    testsupport::TempDir dir;
    EXPECT_THROW(gravarCaminhoIni(dir / "caminho.ini", {"srv:/ERP.FDB", "SYSDBA", "日本"}), EncodingError);
    EXPECT_THROW(gravarCaminhoIni(dir / "caminho.ini", {"srv:/日本.FDB", "SYSDBA", ""}), EncodingError);
    EXPECT_FALSE(std::filesystem::exists(dir / "caminho.ini"));
}

TEST(CaminhoIni, DefaultFileLivesBesideTheExecutable) {
    testsupport::TempDir dir;
    overrideExecutableDir(dir.path());
    EXPECT_EQ(caminhoIniPadrao(), dir / "caminho.ini");
    // With the override removed, the default is still named caminho.ini but lies in another
    // folder.
    overrideExecutableDir({});
    EXPECT_EQ(caminhoIniPadrao().filename(), "caminho.ini");
    EXPECT_NE(caminhoIniPadrao().parent_path(), dir.path());
}

// The name is matched in any letter case, and the path keeps the spelling found on disk.
TEST(CaminhoIni, DefaultFileIsFoundWhateverItsLetterCase) {
    testsupport::TempDir dir;
    overrideExecutableDir(dir.path());
    testsupport::writeFile(dir / "Caminho.ini", "[DATABASEESTOQUE]\r\nCAMINHO=srv:/ERP.FDB\r\n");
    EXPECT_EQ(caminhoIniPadrao(), dir / "Caminho.ini");
    EXPECT_EQ(lerCaminhoIni(caminhoIniPadrao()).caminho, "srv:/ERP.FDB");
    // Resets the folder so that later tests do not use this one.
    overrideExecutableDir({});
}

} // namespace
