// The integweb binary itself, copied into a folder of its own: what each command reads and
// writes, and how it ends, as a script sees it.
#include "base/CaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "db/Query.h"
#include "support/ProgramaIsolado.h"
#include "support/ServidorSmtp.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::FimProcesso;

// texto joins the exit code, the output and the error text, both for failure messages and for
// checking that a value appears nowhere.
std::string texto(const FimProcesso& f) {
    return "exit " + std::to_string(f.codigo) + "\n" + f.saida + f.erros;
}

// modo gives the permission bits, including setuid, setgid and sticky, for comparing with 0600 and
// 0400; a file that cannot be stat'ed reads as 0.
unsigned modo(const std::filesystem::path& arquivo) {
    struct stat s {};
    ::stat(arquivo.c_str(), &s);
    return s.st_mode & 07777;
}

class Programa : public ::testing::Test {
protected:
    Programa() {
        // A: the database of the caminho.ini beside the executable; B: the one of --ini.
        base::gravarCaminhoIni(programa / "caminho.ini", {bancoA.path().string(), "SYSDBA", "masterkey"});
        base::gravarCaminhoIni(iniB, {bancoB.path().string(), "SYSDBA", "masterkey"});
    }

    // Each call runs the copied binary with these arguments and returns its exit code and both
    // streams.
    FimProcesso integweb(const std::vector<std::string>& argumentos) { return programa.executa(argumentos); }
    std::string valor(const testsupport::TestDatabase& banco, const std::string& sql) {
        // Opens a new connection for each query, separate from the process under test.
        return db::asString(banco.connect()->scalar(sql));
    }

    // ProgramaIsolado copies the binary named by INTEGWEB_CLI into a folder of its own, and the
    // caminho.ini written there is the one beside the executable.
    testsupport::ProgramaIsolado programa{INTEGWEB_CLI};
    testsupport::TestDatabase bancoA, bancoB;
    testsupport::TempDir outra;
    // iniB lives in another folder, so a command that used the wrong file would show it as a
    // change to A's INI or database.
    std::filesystem::path iniB = outra / "b.ini";
};

// Everything a command reads or writes outside the database comes from the INI it was given.
TEST_F(Programa, ConfigSetWritesTheLogKeysIntoTheIniItWasGiven) {
    const auto aoLado = testsupport::readFile(programa / "caminho.ini");
    // The log key goes into B's INI, and the file beside the executable keeps its exact bytes.
    auto r = integweb({"--ini", iniB.string(), "config", "set", "--log-completo", "S"});
    ASSERT_EQ(r.codigo, 0) << texto(r);
    EXPECT_EQ(base::IniFile(iniB).readString("LOGCOMPLETO", "Ativo"), "S");
    EXPECT_EQ(testsupport::readFile(programa / "caminho.ini"), aoLado);

    // Given the database alone, a command creates no caminho.ini that holds only log keys.
    std::filesystem::remove(programa / "caminho.ini");
    // With the database given by options and no INI anywhere, database settings still save.
    r = integweb({"--database", bancoB.path().string(), "--user", "SYSDBA", "--password", "x", "config", "set",
                  "--itens", "12"});
    ASSERT_EQ(r.codigo, 0) << texto(r);
    EXPECT_FALSE(std::filesystem::exists(programa / "caminho.ini"));
    EXPECT_EQ(valor(bancoB, "SELECT NROREGSINC FROM PARAWEB"), "12");
    r = integweb({"--database", bancoB.path().string(), "--user", "SYSDBA", "--password", "x", "config", "set",
                  "--log-completo", "S"});
    // The log key needs an INI, so it is refused with exit 1 and no caminho.ini is created to hold
    // it.
    EXPECT_EQ(r.codigo, 1) << texto(r);
    EXPECT_THAT(r.erros, HasSubstr("--log-completo é gravado no caminho.ini"));
    EXPECT_FALSE(std::filesystem::exists(programa / "caminho.ini"));
}

// The e-mail test and report of --ini B: B's settings, B's CA file, B's database, while the file
// beside the executable points at A, whose server does not exist.
TEST_F(Programa, EmailTestAndReportWorkOnTheIniTheyWereGiven) {
    testsupport::ServidorSmtp servidor;
    {
        base::IniFile b(iniB);
        b.writeString("EMAIL", "CAFile", servidor.certificado().string());
        b.save();
    }
    const auto conta = [&](const std::string& ini, int porta) {
        return std::vector<std::string>{"--ini", ini, "config", "set", "--email-cliente", "ti@cliente.com",
                                        "--remetente", "erros@cliente.com", "--smtp", "localhost", "--porta",
                                        std::to_string(porta), "--ssl", "1", "--usuario",
                                        servidor.opcoes().usuario, "--senha", servidor.opcoes().senha};
    };
    // A's settings get a free port where nothing listens, so a send that used A's settings would
    // fail.
    auto r = integweb(conta((programa / "caminho.ini").string(), testsupport::portaLivre()));
    ASSERT_EQ(r.codigo, 0) << texto(r);
    r = integweb(conta(iniB.string(), servidor.porta()));
    ASSERT_EQ(r.codigo, 0) << texto(r);

    // --trace-sql comes before the command as a global option, and its output goes to the error
    // stream.
    r = integweb({"--ini", iniB.string(), "--trace-sql", "email", "test"});
    EXPECT_EQ(r.codigo, 0) << texto(r);
    EXPECT_THAT(r.saida, HasSubstr("Teste realizado com sucesso!"));
    ASSERT_EQ(servidor.mensagens().size(), 1u);
    // The trace shows where the password went, never it nor its code.
    const auto& senha = servidor.opcoes().senha;
    // The trace keeps the SENHAEMAIL assignment but masks its value; neither the plain password
    // nor its encoded form appears anywhere.
    EXPECT_THAT(r.erros, HasSubstr("SENHAEMAIL = '***'"));
    EXPECT_THAT(texto(r), Not(HasSubstr(senha)));
    EXPECT_THAT(texto(r), Not(HasSubstr(base::Codifica(senha, static_cast<int>(senha.size())))));

    r = integweb({"--ini", iniB.string(), "email", "report", "Falha na fila"});
    EXPECT_EQ(r.codigo, 0) << texto(r);
    EXPECT_EQ(servidor.mensagens().size(), 2u);
    r = integweb({"--ini", iniB.string(), "email", "report", "De novo"});
    // The held-back report returns 3, and A's send time is still NULL, so the first report ran
    // against B's database.
    EXPECT_EQ(r.codigo, 3) << texto(r);
    EXPECT_EQ(valor(bancoA, "SELECT COALESCE(DATAHORAENVIOEMAILERRO, 'nunca') FROM PARAWEB"), "nunca");
}

TEST_F(Programa, TheTraceOfConfigSetHoldsNoPasswordNorItsCode) {
    const std::string senha = "Segr3do-Unico";
    const auto r = integweb({"--ini", iniB.string(), "--trace-sql", "config", "set", "--usuario", "u@x.com",
                             "--senha", senha});
    ASSERT_EQ(r.codigo, 0) << texto(r);
    EXPECT_THAT(r.erros, HasSubstr("SENHAEMAIL = '***'"));
    EXPECT_THAT(texto(r), Not(HasSubstr(senha)));
    EXPECT_THAT(texto(r), Not(HasSubstr(base::Codifica(senha, static_cast<int>(senha.size())))));
    // The encoded password was written all the same; the trace hides it without stopping the save.
    EXPECT_EQ(valor(bancoB, "SELECT SENHAEMAIL FROM PARAWEB"), base::Codifica(senha, static_cast<int>(senha.size())));
}

// A refused value changes nothing anywhere: neither database nor either INI file.
TEST_F(Programa, ARefusedSaveChangesNothingAnywhere) {
    // show runs first, so the snapshots are taken after a command has already opened B.
    ASSERT_EQ(integweb({"--ini", iniB.string(), "config", "show"}).codigo, 0);
    const auto parametros = [&] {
        return valor(bancoB, "SELECT COALESCE(NROREGSINC, -1) || '|' || COALESCE(HOSTEMAIL, '') || '|' || "
                             "COALESCE(PORTAEMAIL, -1) FROM PARAWEB");
    };
    const auto antes = parametros();
    const auto iniAntes = testsupport::readFile(iniB);
    const auto aoLado = testsupport::readFile(programa / "caminho.ini");
    // The first two cases pair a bad value with a valid --log-completo that must not be written on
    // its own; 400 characters exceeds the 50-character password limit.
    const std::vector<std::vector<std::string>> casos = {
        {"--log-completo", "S", "--smtp", "smtp😀.com"},
        {"--log-completo", "S", "--itens", "-5"},
        {"--porta", "70000"},
        {"--senha", std::string(400, 'x')},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso[1]);
        std::vector<std::string> argumentos{"--ini", iniB.string(), "config", "set"};
        argumentos.insert(argumentos.end(), caso.begin(), caso.end());
        const auto r = integweb(argumentos);
        EXPECT_EQ(r.codigo, 1) << texto(r);
        EXPECT_THAT(r.erros, HasSubstr("Nada foi gravado."));
        EXPECT_EQ(parametros(), antes);
        EXPECT_EQ(testsupport::readFile(iniB), iniAntes);
        EXPECT_EQ(testsupport::readFile(programa / "caminho.ini"), aoLado);
    }
}

TEST_F(Programa, PurgeTakesOnlyAWholeDateAndSaysWhichItUsed) {
    // With no --ini, the program reads caminho.ini beside it, which points at database A.
    auto r = integweb({"purge", "--ate", "1", "--sim"});
    EXPECT_EQ(r.codigo, 1) << texto(r);
    EXPECT_EQ(r.erros, "Data inválida para --ate: \"1\". Informe a data completa, dd/mm/aaaa.\n");
    // Without --sim it only counts, exits 0, and echoes the date it used.
    r = integweb({"purge", "--ate", "01/12/2020"});
    EXPECT_EQ(r.codigo, 0) << texto(r);
    EXPECT_THAT(r.saida, ::testing::StartsWith("Até 01/12/2020: "));
}

// The password kept out of the process list, and the file that holds it readable by its owner
// alone, whatever the umask; an existing file's mode is never widened.
TEST_F(Programa, PasswordsComeFromAFileOrTheEnvironmentAndCaminhoIniIsTheOwnersAlone) {
    const auto ini = outra / "novo.ini";
    const auto senhaArquivo = outra / "senha";
    // Only the first line counts, and its CRLF is stripped, as the check below shows.
    testsupport::writeFile(senhaArquivo, "de-arquivo\r\nlinha ignorada\n");
    // umask 0 takes away any restriction from the environment, so the 0600 that results is the
    // mode the program itself chose.
    const mode_t mascara = ::umask(0);
    auto r = integweb({"write-ini", "--ini", ini.string(), "--database", "/d/erp.fdb", "--user", "SYSDBA",
                       "--password-file", senhaArquivo.string()});
    ::umask(mascara);
    ASSERT_EQ(r.codigo, 0) << texto(r);
    EXPECT_EQ(base::lerCaminhoIni(ini).senha, "de-arquivo");
    EXPECT_EQ(modo(ini), 0600u);

    ::setenv("INTEGWEB_PASSWORD", "do-ambiente", 1);
    ::chmod(ini.c_str(), 0644);
    r = integweb({"write-ini", "--ini", ini.string(), "--database", "/d/erp.fdb", "--user", "SYSDBA"});
    ::unsetenv("INTEGWEB_PASSWORD");
    ASSERT_EQ(r.codigo, 0) << texto(r);
    EXPECT_EQ(base::lerCaminhoIni(ini).senha, "do-ambiente");
    EXPECT_EQ(modo(ini), 0600u);

    ::chmod(ini.c_str(), 0400);
    r = integweb({"write-ini", "--ini", ini.string(), "--database", "/d/erp.fdb", "--user", "SYSDBA", "--password",
                  "x"});
    ASSERT_EQ(r.codigo, 0) << texto(r);
    EXPECT_EQ(modo(ini), 0400u);

    // Giving both --password and --password-file is a usage error with exit 2, and so is a
    // password file that cannot be read.
    r = integweb({"write-ini", "--ini", ini.string(), "--database", "/d", "--user", "U", "--password", "x",
                  "--password-file", senhaArquivo.string()});
    EXPECT_EQ(r.codigo, 2) << texto(r);
    r = integweb({"write-ini", "--ini", ini.string(), "--database", "/d", "--user", "U", "--password-file",
                  (outra / "nao-existe").string()});
    EXPECT_EQ(r.codigo, 2) << texto(r);
    EXPECT_THAT(r.erros, HasSubstr("Não foi possível ler a senha do arquivo"));

    // The help text names both ways to pass the password without the command line.
    r = integweb({"--help"});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_THAT(r.saida, HasSubstr("--password-file"));
    EXPECT_THAT(r.saida, HasSubstr("INTEGWEB_PASSWORD"));
}

// Something that is not a settings file is refused at once, not read for minutes or forever.
TEST_F(Programa, AnIniThatIsNotARegularFileOrTooLargeIsRefusedAtOnce) {
    const auto fifo = outra / "fila";
    // A FIFO with no writer would block a plain read, /dev/zero never ends, a directory is not a
    // file, and this file is just over 2 MiB, past the 1024 KiB limit.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto grande = outra / "grande.ini";
    testsupport::writeFile(grande, "[DATABASEESTOQUE]\r\n" + std::string(2 * 1024 * 1024, ';'));
    struct Caso {
        std::string ini, motivo;
    };
    const Caso casos[] = {
        {"/dev/zero", "não é um arquivo comum"},
        {fifo.string(), "não é um arquivo comum"},
        {outra.path().string(), "não é um arquivo comum"},
        {grande.string(), "mais que o limite de 1024 KiB"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ini);
        const auto r = integweb({"--ini", caso.ini, "info"});
        EXPECT_EQ(r.codigo, 2) << texto(r);
        EXPECT_THAT(r.erros, HasSubstr(caso.motivo));
        // No bad_alloc shows that the refusal comes before any attempt to read the whole thing
        // into memory.
        EXPECT_THAT(r.erros, Not(HasSubstr("bad_alloc")));
    }
}

// Folders with accents, common at the customers: created, opened from the command line, and
// from caminho.ini written in Windows-1252 (as the Windows programs write it) or in UTF-8.
TEST_F(Programa, DatabasePathsWithAccentsOpenEmbedded) {
    const auto pasta = outra / "Lojão São João";
    std::filesystem::create_directories(pasta);
    const auto banco = pasta / "dé.fdb";
    // demo-db create makes the database at the accented path and writes an INI that points at it.
    auto r = integweb({"demo-db", "create", banco.string(), "--ini-out", (outra / "criado.ini").string()});
    ASSERT_EQ(r.codigo, 0) << texto(r);
    ASSERT_TRUE(std::filesystem::exists(banco));

    r = integweb({"--database", banco.string(), "--user", "SYSDBA", "--password", "x", "info"});
    EXPECT_EQ(r.codigo, 0) << texto(r);
    EXPECT_THAT(r.saida, HasSubstr(banco.string()));

    // USUARIO and SENHA are written through base::Codifica, the form caminho.ini stores them in.
    const std::string usuario = base::Codifica("SYSDBA", 32), senha = base::Codifica("x", 32);
    const std::string emUtf8 = banco.string();
    std::string em1252;
    // This conversion covers only characters whose UTF-8 lead byte is C3. For example, ã is C3 A3,
    // and A3 + 0x40 = E3, its single Windows-1252 byte; é is C3 A9, which becomes E9.
    for (std::size_t i = 0; i < emUtf8.size(); ++i) // ã é ç... are two bytes in UTF-8, one in 1252
        if (static_cast<unsigned char>(emUtf8[i]) == 0xC3)
            em1252 += static_cast<char>(static_cast<unsigned char>(emUtf8[++i]) + 0x40);
        else
            em1252 += emUtf8[i];
    for (const auto& [nome, caminho] : {std::pair{"1252.ini", em1252}, std::pair{"utf8.ini", emUtf8}}) {
        SCOPED_TRACE(nome);
        const auto ini = outra / nome;
        testsupport::writeFile(ini, "[DATABASEESTOQUE]\r\nCAMINHO=" + caminho + "\r\nUSUARIO=" + usuario +
                                        "\r\nSENHA=" + senha + "\r\n");
        r = integweb({"--ini", ini.string(), "status"});
        // Any exit code other than 2 passes, because the point is that the path opens; neither
        // encoding of the path may produce a transliteration error.
        EXPECT_NE(r.codigo, 2) << texto(r);
        EXPECT_THAT(texto(r), Not(HasSubstr("transliterate")));
    }
    r = integweb({"--ini", (outra / "criado.ini").string(), "info"});
    EXPECT_EQ(r.codigo, 0) << texto(r);
}

} // namespace
