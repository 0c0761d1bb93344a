/*
 * Tests the window that edits the database location. A ConfCaminhoIni is built over scripted
 * prompts and a file path inside a temporary folder, and its three fields are set directly as if
 * typed. Its button handlers are then called to check the result they return, the boxes the
 * prompts recorded and what the file holds. What BtOkClick wrote is read back through IniFile and
 * Decodifica, and dialog answers are queued on the prompts before the clicks that take them.
 */
#include "app/ConfCaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using app::ConfCaminhoIni;
using testsupport::ScriptedPrompts;
using Campo = ConfCaminhoIni::Campo;

struct Campos {
    std::string caminho, usuario, senha;
};

// Each test gets a fresh temporary folder. The file path lies inside it but is not created, so a
// test can tell from its absence that nothing was written.
class ConfCaminhoIniTest : public ::testing::Test {
protected:
    // Builds the window over the fixture's prompts and file and fills the three fields, so each
    // case starts from a window of its own.
    ConfCaminhoIni janela(const Campos& campos) {
        ConfCaminhoIni conf(prompts, arquivo);
        conf.Caminho = campos.caminho;
        conf.Usuario = campos.usuario;
        conf.Senha = campos.senha;
        return conf;
    }

    testsupport::TempDir dir;
    std::filesystem::path arquivo = dir / "caminho.ini";
    ScriptedPrompts prompts;
};

// One refused case: the fields as typed, the field that must get the focus and the exact text of
// the information box.
struct Recusa {
    const char* nome;
    Campos campos;
    Campo foco;
    std::string mensagem;
};

// A refused "&Ok" says why, puts the focus on the field, keeps the window open and writes nothing.
TEST_F(ConfCaminhoIniTest, OkRefusesWhatCannotBeWritten) {
    // Empty fields are checked in field order, so a form with nothing filled is refused for the
    // location first; a character outside Windows-1252 is named with its code point, except in the
    // password.
    const std::vector<Recusa> casos{
        {"sem caminho", {"", "SYSDBA", "x"}, Campo::Caminho, "Informe o caminho da base de dados."},
        {"nada preenchido", {"", "", ""}, Campo::Caminho, "Informe o caminho da base de dados."},
        {"sem usuário", {"/dados/ERP.FDB", "", "x"}, Campo::Usuario, "Informe o nome do usuário."},
        {"caminho fora do Windows-1252",
         {"/dados/Łódź.fdb", "SYSDBA", ""},
         Campo::Caminho,
         "O campo Caminho Base Dados contém caracteres que não podem ser gravados no arquivo caminho.ini.\r"
         "O caractere \"Ł\" (U+0141) não pode ser representado em Windows-1252."},
        {"usuário fora do Windows-1252",
         {"/dados/ERP.FDB", "ŁUKASZ", ""},
         Campo::Usuario,
         "O campo Usuário contém caracteres que não podem ser gravados no arquivo caminho.ini.\r"
         "O caractere \"Ł\" (U+0141) não pode ser representado em Windows-1252."},
        // The password's character is not repeated on screen.
        {"senha fora do Windows-1252",
         {"/dados/ERP.FDB", "SYSDBA", "senha→"},
         Campo::Senha,
         "O campo Senha contém caracteres que não podem ser gravados no arquivo caminho.ini."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Clearing the prompts makes each case's expectation see only its own box.
        prompts.clear();
        auto conf = janela(caso.campos);
        // The result pairs "close the window" with the field to focus: false with a field keeps
        // the window open with the focus there.
        EXPECT_EQ(conf.BtOkClick(), (ConfCaminhoIni::Resultado{false, caso.foco}));
        EXPECT_EQ(prompts.shown(),
                  std::vector{testsupport::message(app::Icon::Information, "Informação", caso.mensagem)});
        EXPECT_FALSE(std::filesystem::exists(arquivo));
    }
}

// "&Ok" writes the location as typed and the user and password as 64-character codes, then closes.
TEST_F(ConfCaminhoIniTest, OkWritesTheFileAndCloses) {
    const std::vector<Campos> casos{
        {"/dados/ERP.FDB", "SYSDBA", "masterkey"},
        {"servidor:/dados/ERP.FDB", "JOÃO", ""}, // an empty password is allowed
        {"   ", "SYSDBA", "çã"},                 // blanks pass the check
        {std::string(3000, 'a'), "A", "B"},      // the location has no length limit
    };
    for (const auto& campos : casos) {
        SCOPED_TRACE(campos.caminho.substr(0, 40));
        // The file is removed first, so the checks below read only what this click wrote.
        std::filesystem::remove(arquivo);
        prompts.clear();
        auto conf = janela(campos);
        EXPECT_EQ(conf.BtOkClick(), (ConfCaminhoIni::Resultado{true, std::nullopt}));
        EXPECT_TRUE(prompts.shown().empty());

        const base::IniFile ini(arquivo);
        const std::string usuario = ini.readString("DATABASEESTOQUE", "USUARIO");
        const std::string senha = ini.readString("DATABASEESTOQUE", "SENHA");
        // Both codes are 64 characters whatever the text's length, even for the empty password and
        // for "çã".
        EXPECT_EQ(usuario.size(), 64u);
        EXPECT_EQ(senha.size(), 64u);
        EXPECT_EQ(base::Decodifica(usuario), campos.usuario);
        EXPECT_EQ(base::Decodifica(senha), campos.senha);
        // Reading trims the value, as Windows does; the file holds it as typed.
        EXPECT_NE(testsupport::readFile(arquivo).find("CAMINHO=" + campos.caminho + "\r\n"),
                  std::string::npos);
    }
}

// A regular file stands where the folder should be, so the write fails. The window still closes,
// returning true with no focus, after one information box.
TEST_F(ConfCaminhoIniTest, AWriteFailureIsShownAndTheWindowCloses) {
    testsupport::writeFile(dir / "arquivo", "not a folder");
    ConfCaminhoIni conf(prompts, dir / "arquivo" / "caminho.ini");
    conf.Caminho = "/dados/ERP.FDB";
    conf.Usuario = "SYSDBA";

    EXPECT_EQ(conf.BtOkClick(), (ConfCaminhoIni::Resultado{true, std::nullopt}));

    ASSERT_EQ(prompts.shown().size(), 1u);
    const auto& box = prompts.shown().front();
    EXPECT_EQ(box.title, "Informação");
    const std::string prefixo = "Erro ao gravar arquivo caminho.ini motivo: \r";
    // The box must hold more than the fixed prefix, that is, a reason after it.
    ASSERT_GT(box.text.size(), prefixo.size());
    EXPECT_EQ(box.text.substr(0, prefixo.size()), prefixo);
}

// The two answers are taken in order: the first click gets no file and leaves the location alone,
// and the second click gets a path and fills it.
TEST_F(ConfCaminhoIniTest, TheFileDialogFillsTheLocationOnlyWhenConfirmed) {
    auto conf = janela({"/antigo.fdb", "", ""});
    prompts.answerOpenFile(std::nullopt);
    prompts.answerOpenFile("/dados/ERP.FDB");

    EXPECT_FALSE(conf.BitBtn1Click());
    EXPECT_EQ(conf.Caminho, "/antigo.fdb");
    EXPECT_TRUE(conf.BitBtn1Click());
    EXPECT_EQ(conf.Caminho, "/dados/ERP.FDB");

    // The cancelled dialog is recorded as well, and each dialog is shown with the filter
    // "*.*|*.*".
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].kind, testsupport::Shown::Kind::OpenFile);
    EXPECT_EQ(prompts.shown()[0].text, "*.*|*.*");
}

} // namespace
