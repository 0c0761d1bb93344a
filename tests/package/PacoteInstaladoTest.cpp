// The Debian package as unpacked by dpkg-deb -x (pacote_monta): its programs run from the
// throwaway root, where they keep their files beside themselves as they would in /opt.
#include "base/CriptografiaUtil.h"
#include "base/Versao.h"
#include "support/ProcessoFilho.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testsupport::FimProcesso;
using testsupport::ProcessoFilho;
using testsupport::TempDir;
using testsupport::writeFile;

// Runs the programs of the unpacked package as child processes and checks what they produce: the
// package's file layout and version, the info command against a demo database, and the support
// bundle, which is read back entry by entry with libzip. Each test goes through integweb, which
// calls the installed program. Tests write their password files and zips in the fixture's own
// temporary folder. The root under Pacote is shared by every test here, so TearDown removes the
// INI files and log folder that a run leaves beside the programs.
const fs::path Pacote = INTEGWEB_PACOTE_DIR;
const fs::path Instalado = Pacote / "raiz/opt/integweb";

// Puts the installed program's path in front of the arguments as argv[0], so callers pass only the
// arguments. It then blocks until the child ends and returns its exit code together with its
// captured output and error text.
FimProcesso integweb(std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), (Instalado / "integweb").string());
    ProcessoFilho processo(argumentos);
    return processo.aguarda();
}

// Every entry of a zip, by name.
std::map<std::string, std::string> conteudoZip(const fs::path& arquivo) {
    int erro = 0;
    // zip_discard closes the archive without writing anything back, which is all a read-only open
    // needs; the unique_ptr runs it on every return path.
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(arquivo.c_str(), ZIP_RDONLY, &erro),
                                                       zip_discard);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void. The failure is recorded and an empty map is returned, so the caller's later
    // lookups fail instead of reading a null archive.
    EXPECT_NE(zip, nullptr) << "zip_open: " << erro;
    std::map<std::string, std::string> entradas;
    if (!zip)
        return entradas;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip.get(), 0); ++i) {
        zip_stat_t info;
        zip_stat_index(zip.get(), i, 0, &info);
        // The buffer is sized from the uncompressed size that stat reports. A short read then
        // shows up as the failed EXPECT below instead of a silently truncated entry.
        std::string dados(info.size, '\0');
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen_index(zip.get(), i, 0), zip_fclose);
        EXPECT_EQ(zip_fread(f.get(), dados.data(), dados.size()), static_cast<zip_int64_t>(dados.size()));
        // Keys are full entry names, folder included, such as "log/LogRecente.txt", which is what
        // the tests match against.
        entradas[info.name] = dados;
    }
    return entradas;
}

// What a test leaves beside the unpacked programs goes with it: the root is shared by the tests
// of this file (and remade by pacote_monta on every run).
class PacoteInstalado : public ::testing::Test {
protected:
    // Only the files the programs write beside themselves are removed. The error_code overload
    // keeps a name that a test never created from throwing.
    void TearDown() override {
        for (const char* nome : {"caminho.ini", "aliases.ini", "suporte.ini", "log"}) {
            std::error_code ec;
            fs::remove_all(Instalado / nome, ec);
        }
    }

    // A per-test folder, kept apart from the shared root, so zips and password files never land in
    // a place TearDown does not clean.
    TempDir pasta_{"integweb-pacote"};
};

TEST_F(PacoteInstalado, PacoteTemOsArquivosNoLugarEOMesmoNumeroDeVersao) {
    // The .deb's name carries base::VersaoPacote, so a package built with a different version than
    // the code's constant fails here.
    EXPECT_TRUE(fs::exists(Pacote / ("integweb_" + std::string(base::VersaoPacote) + "_amd64.deb")));
    for (const char* arquivo :
         {"opt/integweb/integweb", "opt/integweb/integweb-console", "opt/integweb/libQuorvanREST.so",
          "opt/integweb/Logos/001.bmp", "opt/integweb/Logos/097.bmp", "usr/share/man/man1/integweb.1.gz",
          "usr/share/man/man1/integweb-console.1.gz", "usr/share/bash-completion/completions/integweb",
          "usr/share/applications/integweb-console.desktop",
          "usr/share/icons/hicolor/scalable/apps/integweb-console.svg", "usr/share/doc/integweb/copyright"})
        EXPECT_TRUE(fs::exists(Pacote / "raiz" / arquivo)) << arquivo;
    // The commands in usr/bin must be symlinks whose stored target is the absolute /opt/integweb
    // path. read_symlink returns the target text as written, so a relative link would not match.
    for (const char* programa : {"integweb", "integweb-console"}) {
        const fs::path link = Pacote / "raiz/usr/bin" / programa;
        ASSERT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(fs::read_symlink(link), fs::path("/opt/integweb") / programa);
    }
    // Removing keeps caminho.ini and the logs: the package owns none of what the programs write
    // beside themselves, and has no script that would delete it.
    const fs::path deb = Pacote / ("integweb_" + std::string(base::VersaoPacote) + "_amd64.deb");
    // dpkg-deb --contents prints one path per line with a ./ prefix. That is why the expected text
    // carries the leading ./ and the trailing newline.
    const auto conteudo = ProcessoFilho({"/usr/bin/dpkg-deb", "--contents", deb.string()}).aguarda();
    ASSERT_EQ(conteudo.codigo, 0) << conteudo.erros;
    EXPECT_THAT(conteudo.saida, HasSubstr("./opt/integweb/integweb\n"));
    // None of the files written at run time may be packaged. Writing /log/ with both slashes
    // matches only the folder, not other names containing log.
    for (const char* escrito : {"caminho.ini", "aliases.ini", "suporte.ini", "/log/"})
        EXPECT_EQ(conteudo.saida.find(escrito), std::string::npos) << escrito;
    // --info names the maintainer scripts with a leading space. A postinst must be present, and no
    // postrm or prerm, since either could delete files on removal.
    const auto controle = ProcessoFilho({"/usr/bin/dpkg-deb", "--info", deb.string()}).aguarda();
    EXPECT_THAT(controle.saida, HasSubstr(" postinst"));
    for (const char* script : {" postrm", " prerm"})
        EXPECT_EQ(controle.saida.find(script), std::string::npos) << script;
    EXPECT_THAT(controle.saida, HasSubstr("Recommends: firebird3.0-server-core\n"));

    // The version line joins both constants, so the program and the package name must come from
    // the same build.
    const auto versao = integweb({"--version"});
    EXPECT_EQ(versao.codigo, 0) << versao.erros;
    // The console's caption is built from the same base::Versao (TMenuPrinTest checks it).
    EXPECT_EQ(versao.saida, "integweb " + std::string(base::Versao) + " (pacote " +
                                std::string(base::VersaoPacote) + ")\n");
}

TEST_F(PacoteInstalado, InfoNumBancoDeDemonstracao) {
    testsupport::TestDatabase banco;
    // The password goes to the program through a file and not on the command line; the trailing
    // newline is part of what the file holds.
    writeFile(pasta_ / "senha", "masterkey\n");
    const auto info = integweb({"--database", banco.path().string(), "--user", "SYSDBA", "--password-file",
                                (pasta_ / "senha").string(), "info"});
    EXPECT_EQ(info.codigo, 0) << info.erros;
    // The info output pads each label to a fixed column, so the expected lines keep the exact
    // spacing.
    EXPECT_THAT(info.saida, HasSubstr("Banco de dados:               " + banco.path().string() + "\n"));
    EXPECT_THAT(info.saida, HasSubstr("Dialeto SQL:                  1\n"));
    EXPECT_THAT(info.saida, HasSubstr("Conjunto de caracteres:       WIN1252\n"));
}

TEST_F(PacoteInstalado, PacoteDeSuporteTemSoOQueDizENenhumaSenhaOuCodigo) {
    testsupport::TestDatabase banco;
    // Known secrets in every place one can be: caminho.ini (user and password, coded), the
    // SMTP password (coded in PARAWEB), suporte.ini, an alias with a password of its own.
    const std::string senhaBanco = "PlantadaBanco71", senhaSmtp = "PlantadaSmtp62",
                      senhaSuporte = "PlantadaSup53", senhaAlias = "PlantadaAlias44";
    // write-ini puts caminho.ini beside the installed program. The later commands find it there
    // without --ini, and TearDown removes it.
    auto r = integweb({"--ini", (Instalado / "caminho.ini").string(), "write-ini", "--database",
                       banco.path().string(), "--user", "SYSDBA", "--password", senhaBanco});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    r = integweb({"config", "set", "--usuario", "smtp@cliente.com.br", "--senha", senhaSmtp});
    ASSERT_EQ(r.codigo, 0) << r.saida << r.erros;
    // suporte.ini uses CRLF line endings and its password coded with base::Codifica. The bundle's
    // copy is later expected to keep the CRLF endings with the password masked.
    writeFile(Instalado / "suporte.ini", "[SUPORTE]\r\nHost=smtp.suporte.com.br\r\nPorta=587\r\n"
                                         "Usuario=suporte@suporte.com.br\r\nSenha=" +
                                             base::Codifica(senhaSuporte, 32) + "\r\nSSL=S\r\n");
    writeFile(Instalado / "aliases.ini", "[Quorvan]\nSERVER NAME=" + banco.path().string() +
                                             "\nUSER NAME=SYSDBA\nPASSWORD=" + senhaAlias + "\n");
    writeFile(Instalado / "log/LogAntigo20200101.txt", "antigo\n");
    // The file's modification time is set eight days back (24 * 8 hours). The bundle must skip
    // this file while taking the recent one.
    fs::last_write_time(Instalado / "log/LogAntigo20200101.txt",
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 8));
    writeFile(Instalado / "log/LogRecente.txt", "linha recente\n");

    const fs::path zip = pasta_ / "suporte.zip";
    r = integweb({"suporte", "pacote", zip.string()});
    ASSERT_EQ(r.codigo, 0) << r.saida << r.erros;
    EXPECT_THAT(r.saida, HasSubstr(zip.string()));
    struct stat modo {};
    ASSERT_EQ(::stat(zip.c_str(), &modo), 0);
    // Only the nine permission bits are compared. They must be exactly 0600, owner read and write,
    // since the bundle holds configuration.
    EXPECT_EQ(modo.st_mode & 0777, 0600u);

    const auto entradas = conteudoZip(zip);
    // The complete set of fixed entries; the loop below rejects any other name that is not under
    // log/.
    const std::set<std::string> fixas = {"versao.txt",      "info.txt",       "status.json",
                                         "esquema.txt",     "config.txt",     "ini/caminho.ini",
                                         "ini/aliases.ini", "ini/suporte.ini"};
    for (const auto& nome : fixas)
        EXPECT_TRUE(entradas.contains(nome)) << nome;
    for (const auto& [nome, conteudo] : entradas)
        EXPECT_TRUE(fixas.contains(nome) || nome.starts_with("log/"))
            << "não devia estar no pacote: " << nome;
    EXPECT_TRUE(entradas.contains("log/LogRecente.txt"));
    EXPECT_FALSE(entradas.contains("log/LogAntigo20200101.txt"));

    // Each secret is searched both plain and coded. The SMTP password is coded with its own length
    // as the second argument, the others with 32, so every form a leak could take is covered.
    const std::vector<std::string> segredos = {senhaBanco,
                                               senhaSmtp,
                                               senhaSuporte,
                                               senhaAlias,
                                               base::Codifica(senhaBanco, 32),
                                               base::Codifica("SYSDBA", 32),
                                               base::Codifica(senhaSuporte, 32),
                                               base::Codifica(senhaSmtp, static_cast<int>(senhaSmtp.size()))};
    // Every entry is checked against every secret, logs included, and the failure names both of
    // them.
    for (const auto& [nome, conteudo] : entradas)
        for (const auto& segredo : segredos)
            EXPECT_EQ(conteudo.find(segredo), std::string::npos) << nome << " contém " << segredo;

    EXPECT_EQ(entradas.at("versao.txt"),
              "integweb " + std::string(base::Versao) + "\npacote " + std::string(base::VersaoPacote) + "\n");
    EXPECT_THAT(entradas.at("info.txt"), HasSubstr("Dialeto SQL:                  1\n"));
    // status.json reports the change log table as healthy and still carries a problems field, even
    // when nothing is wrong.
    EXPECT_THAT(entradas.at("status.json"), HasSubstr("\"nome\": \"MVINTEGGERAL\", \"ok\": true"));
    EXPECT_THAT(entradas.at("status.json"), HasSubstr("\"problemas\": "));
    EXPECT_THAT(entradas.at("esquema.txt"), HasSubstr("  MVINTEGGERAL\n"));
    EXPECT_THAT(entradas.at("esquema.txt"),
                ::testing::ContainsRegex("\n    ORDEM +INTEIRO +INTEGER +NOT NULL\n"));
    EXPECT_THAT(entradas.at("esquema.txt"), HasSubstr("PGRAVA_MVINTEGGERAL"));
    EXPECT_THAT(entradas.at("esquema.txt"), HasSubstr("ativa"));
    // Passwords appear as *** in each text that carries one, while the user, host and database
    // path stay readable.
    EXPECT_THAT(entradas.at("config.txt"), HasSubstr("\nSenha: ***\n"));
    EXPECT_THAT(entradas.at("config.txt"), HasSubstr("Usuário: smtp@cliente.com.br\n"));
    EXPECT_THAT(entradas.at("ini/caminho.ini"), HasSubstr("SENHA=***"));
    EXPECT_THAT(entradas.at("ini/caminho.ini"), HasSubstr(banco.path().string()));
    EXPECT_THAT(entradas.at("ini/suporte.ini"), HasSubstr("Host=smtp.suporte.com.br\r\n"));
    EXPECT_THAT(entradas.at("ini/suporte.ini"), HasSubstr("Senha=***\r\n"));
    EXPECT_THAT(entradas.at("ini/aliases.ini"), HasSubstr("PASSWORD=***\n"));
    EXPECT_EQ(entradas.at("log/LogRecente.txt"), "linha recente\n");
}

// With no caminho.ini beside the program, the bundle is still written and the exit code is 0. The
// parts that need the database carry the reason instead of data, and no ini/ entry is added.
TEST_F(PacoteInstalado, PacoteDeSuporteSemBancoAindaEGravadoComOMotivo) {
    const fs::path zip = pasta_ / "sem-banco.zip";
    const auto r = integweb({"suporte", "pacote", zip.string()});
    ASSERT_EQ(r.codigo, 0) << r.saida << r.erros;
    const auto entradas = conteudoZip(zip);
    for (const char* parte : {"versao.txt", "info.txt", "status.json", "esquema.txt", "config.txt"})
        EXPECT_TRUE(entradas.contains(parte)) << parte;
    for (const auto& [nome, conteudo] : entradas) // no INI beside the program: none to take
        EXPECT_FALSE(nome.starts_with("ini/")) << nome;
    // status.json holds only an error object naming the missing file, in place of the per-table
    // report.
    EXPECT_THAT(entradas.at("status.json"), ::testing::StartsWith("{\"erro\": \"Arquivo "));
    for (const char* parte : {"info.txt", "esquema.txt", "config.txt"})
        EXPECT_THAT(entradas.at(parte), HasSubstr("caminho.ini não encontrado")) << parte;
}

} // namespace
