/*
 * Tests IniFile. It loads a settings file on construction, reads by section and key in any letter
 * case, keeps writes in memory and rewrites the file on save, leaving untouched lines as they
 * were. Files are Windows-1252 unless their bytes are UTF-8 or Encoding::Utf8 is given; the
 * program's side is UTF-8. Raw bytes are written and checked, so encoding, line endings and layout
 * are exact. Saves go through a temporary file; devices, FIFOs and oversized files are refused on
 * load.
 */
#include "base/IniFile.h"
#include "base/Win1252.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using base::Encoding;
using base::IniFile;

namespace {

using Entries = std::vector<IniFile::Entry>;

// Holds a comment, blank lines, blanks around "=" and after a value, and three sections, with CRLF
// endings.
const std::string Sample = "; configuração da integração\r\n"
                           "[LOG]\r\n"
                           "Ativo=S\r\n"
                           "\r\n"
                           "[DATABASEESTOQUE]\r\n"
                           "CAMINHO = servidor:/dados/ERP.FDB  \r\n"
                           "; codificados\r\n"
                           "USUARIO=4F3A\r\n"
                           "\r\n"
                           "[LOGCOMPLETO]\r\n"
                           "Ativo=N\r\n";
const std::string SampleBytes = base::utf8ToWin1252(Sample); // as a Windows program writes it

TEST(IniFile, ReadsWithoutLetterCaseAndTrimsValues) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.ini", SampleBytes);
    const IniFile ini(dir / "a.ini");

    // A value's surrounding blanks are trimmed. A missing key or section reads as the default,
    // empty here, and a comment line is never a key.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"DATABASEESTOQUE", "CAMINHO", "servidor:/dados/ERP.FDB"},
        {"databaseestoque", "caminho", "servidor:/dados/ERP.FDB"},
        {"DatabaseEstoque", "Usuario", "4F3A"},
        {"log", "ATIVO", "S"},
        {"LogCompleto", "ativo", "N"},
        {"DATABASEESTOQUE", "SENHA", ""}, // missing key
        {"DATABASENF", "Caminho", ""},    // missing section
        {"DATABASEESTOQUE", "; codificados", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key), c.value) << c.section << "/" << c.key;

    // The default applies only to a missing key; an existing value wins over any default.
    EXPECT_EQ(ini.readString("LOGCOMPLETO", "Nada", "N"), "N");
    EXPECT_EQ(ini.readString("LOGCOMPLETO", "Ativo", "S"), "N");
    EXPECT_TRUE(ini.sectionExists("logcompleto"));
    EXPECT_FALSE(ini.sectionExists("DATABASENF"));
    EXPECT_TRUE(ini.valueExists("Log", "ativo"));
    EXPECT_FALSE(ini.valueExists("Log", "Inativo"));
}

// A matching pair of quotes of either kind around the value is removed after trimming, and the
// blanks inside stay. A lone quote, an unmatched pair or quotes inside the text stay as they are.
TEST(IniFile, EnclosingQuotesAreNotPartOfTheValue) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.ini", "[DATABASEESTOQUE]\r\n"
                              "CAMINHO=\"servidor:/dados/ERP Loja.FDB\"\r\n"
                              "USUARIO= ' 4F3A ' \r\n"
                              "SENHA=\"\"\r\n"
                              "A=\"aberta\r\n"
                              "B=\"misturada'\r\n"
                              "C=\"\r\n"
                              "D=no \"meio\" do texto\r\n");
    const IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "CAMINHO"), "servidor:/dados/ERP Loja.FDB");
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "USUARIO"), " 4F3A ");
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "SENHA", "x"), "");
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "A"), "\"aberta");
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "B"), "\"misturada'");
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "C"), "\"");
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "D"), "no \"meio\" do texto");
}

// A key with an empty or blank value reads as empty, not as the default.
TEST(IniFile, EmptyValueIsNotTheDefault) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.ini", "[S]\nVazio=\nBrancos=   \n");
    const IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.readString("S", "Vazio", "padrao"), "");
    EXPECT_EQ(ini.readString("S", "Brancos", "padrao"), "");
}

// Lines before any section, comment lines, lines without "=" and lines with an empty key are
// skipped.
TEST(IniFile, ListsSectionsAndKeysInFileOrder) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.ini", "Solta=1\n"
                              "[B]\nz=1\n;comentario=2\nsem igual\ny = 2\nZ=3\n=4\n"
                              "[A]\nk=v\n"
                              "[b]\nx=9\n");
    const IniFile ini(dir / "a.ini");
    // The later [b] is not listed again, and its x does not show among the keys of B. Z repeats z
    // in another case and is listed once.
    EXPECT_EQ(ini.readSections(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(ini.readSection("b"), (std::vector<std::string>{"z", "y"}));
    EXPECT_EQ(ini.readSectionValues("B"), (Entries{{"z", "1"}, {"y", "2"}}));
    EXPECT_EQ(ini.readString("B", "Z"), "1"); // the first of repeated keys wins
    EXPECT_TRUE(ini.readSection("nenhuma").empty());
}

// Only written lines change. An existing key keeps its spelling in the file, a new key goes after
// the last key of its section, and a new section is added after a blank line.
TEST(IniFile, WritingKeepsEverythingElseInPlace) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.ini", SampleBytes);
    IniFile ini(dir / "a.ini");
    ini.writeString("databaseestoque", "usuario", "ABCD"); // existing key, other spelling
    ini.writeString("DATABASEESTOQUE", "SENHA", "EF01");   // new key at the end of its section
    ini.writeString("LOG", "Ativo", "S");                  // unchanged: the line stays as it is
    ini.writeString("DATABASENF", "Caminho", "outro:/db"); // new section at the end
    ini.save();

    // The sample's Windows-1252 bytes with the edits: the other lines, blanks around "=" included,
    // are as they were.
    EXPECT_EQ(testsupport::readFile(dir / "a.ini"), "; configura\xE7\xE3o da integra\xE7\xE3o\r\n"
                                        "[LOG]\r\n"
                                        "Ativo=S\r\n"
                                        "\r\n"
                                        "[DATABASEESTOQUE]\r\n"
                                        "CAMINHO = servidor:/dados/ERP.FDB  \r\n"
                                        "; codificados\r\n"
                                        "USUARIO=ABCD\r\n"
                                        "SENHA=EF01\r\n"
                                        "\r\n"
                                        "[LOGCOMPLETO]\r\n"
                                        "Ativo=N\r\n"
                                        "\r\n"
                                        "[DATABASENF]\r\n"
                                        "Caminho=outro:/db\r\n");
    const IniFile reread(dir / "a.ini");
    EXPECT_EQ(reread.readString("DATABASEESTOQUE", "USUARIO"), "ABCD");
    EXPECT_EQ(reread.readString("DatabaseNF", "CAMINHO"), "outro:/db");
}

// New lines take the file's line ending. A last line without an ending gets one before the new
// line, and the new line has none.
TEST(IniFile, KeepsTheFileLineEnding) {
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {"[S]\r\nA=1\r\n", "[S]\r\nA=1\r\nB=2\r\n"},
        {"[S]\nA=1\n", "[S]\nA=1\nB=2\n"},
        {"[S]\nA=1", "[S]\nA=1\nB=2"}, // no line ending after the last line
        {"", "[S]\r\nB=2\r\n"},        // a new file gets the Windows ending
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        if (!c.before.empty())
            testsupport::writeFile(dir / "a.ini", c.before);
        IniFile ini(dir / "a.ini");
        ini.writeString("S", "B", "2");
        ini.save();
        EXPECT_EQ(testsupport::readFile(dir / "a.ini"), c.after) << c.before;
    }
}

// A file without a mark is read and written as Windows-1252. The UTF-8 file opened with
// Encoding::Utf8 keeps its mark and LF endings and takes characters Windows-1252 lacks.
TEST(IniFile, ConvertsTheFileEncoding) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "w.ini", "[Filial]\r\nCidade=S\xE3o Paulo\r\nS\xEDmbolo=\x80\r\n");
    IniFile win(dir / "w.ini");
    EXPECT_EQ(win.readString("FILIAL", "Cidade"), "São Paulo");
    EXPECT_EQ(win.readString("Filial", "Símbolo"), "€");
    win.writeString("Filial", "Rua", "Ação “Já”");
    win.save();
    EXPECT_EQ(testsupport::readFile(dir / "w.ini"),
              "[Filial]\r\nCidade=S\xE3o Paulo\r\nS\xEDmbolo=\x80\r\nRua=A\xE7\xE3o \x93J\xE1\x94\r\n");

    testsupport::writeFile(dir / "u.ini", "\xEF\xBB\xBF[Filial]\nCidade=São Paulo\n");
    IniFile utf8(dir / "u.ini", Encoding::Utf8);
    EXPECT_EQ(utf8.readString("Filial", "Cidade"), "São Paulo");
    utf8.writeString("Filial", "Nome", "日本");
    utf8.save();
    EXPECT_EQ(testsupport::readFile(dir / "u.ini"), "\xEF\xBB\xBF[Filial]\nCidade=São Paulo\nNome=日本\n");
}

// Saved as UTF-8 by a Linux editor, without a mark: read as what it is and kept so; bytes that
// are not UTF-8 are Windows-1252, as always.
TEST(IniFile, AWindows1252FileWrittenInUtf8IsReadAsUtf8) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "u.ini", "[DATABASEESTOQUE]\nCAMINHO=/srv/Loj\xC3\xA3o/erp.fdb\n");
    IniFile ini(dir / "u.ini");
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "CAMINHO"), "/srv/Lojão/erp.fdb");
    ini.writeString("LOG", "Ativo", "S");
    ini.save();
    EXPECT_EQ(testsupport::readFile(dir / "u.ini"),
              "[DATABASEESTOQUE]\nCAMINHO=/srv/Loj\xC3\xA3o/erp.fdb\n\n[LOG]\nAtivo=S\n");

    // These bytes are not valid UTF-8, so each one is read as one Windows-1252 character.
    testsupport::writeFile(dir / "w.ini", "[A]\nX=Loj\xE3o \xC3\n");  // "LojÃ£o"-like but not UTF-8
    EXPECT_EQ(IniFile(dir / "w.ini").readString("A", "X"), "Lojão Ã");
}

// Each refused write throws and changes nothing, so the save writes the sample back unchanged.
// Refused are line breaks in a value, a key with "=", blanks only, ";" or "[", a section that
// could break its brackets, an empty section, and a character the file's encoding lacks.
TEST(IniFile, RefusesWritesThatWouldBreakTheFile) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.ini", SampleBytes);
    IniFile ini(dir / "a.ini");
    EXPECT_THROW(ini.writeString("S", "K", "a\r\n[DATABASEESTOQUE]"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S", "K", "a\nSENHA=x"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S", "A=B", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S", " ", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S", ";K", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S", "[K]", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S]\n[T", "K", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("", "K", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("LOG", "Ativo", "日本"), base::EncodingError); // a Windows-1252 file
    ini.save();
    EXPECT_EQ(testsupport::readFile(dir / "a.ini"), SampleBytes);
}

// A missing file, or a path below a regular file, reads as empty without throwing, and save
// creates the file.
TEST(IniFile, MissingFileReadsEmptyAndSaveCreatesIt) {
    testsupport::TempDir dir;
    IniFile ini(dir / "novo.ini");
    EXPECT_FALSE(ini.sectionExists("DATABASEESTOQUE"));
    EXPECT_EQ(ini.readString("DATABASEESTOQUE", "CAMINHO", "x"), "x");
    EXPECT_TRUE(ini.readSections().empty());
    ini.save();
    EXPECT_TRUE(std::filesystem::exists(dir / "novo.ini"));

    // below a regular file there is no file either
    testsupport::writeFile(dir / "arquivo", "x");
    EXPECT_FALSE(IniFile(dir / "arquivo" / "a.ini").sectionExists("S"));
}

// A folder in the file's place makes the constructor throw, with a message naming the path.
TEST(IniFile, FolderInPlaceOfTheFileThrows) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "pasta.ini");
    try {
        IniFile ini(dir / "pasta.ini");
        FAIL() << "a folder was read as an INI file";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Não foi possível ler o arquivo"), std::string::npos) << message;
        EXPECT_NE(message.find("pasta.ini"), std::string::npos) << message;
    }
}

TEST(IniFile, FileWithoutReadPermissionThrows) {
    // Root reads the file whatever its mode, so the refusal cannot be seen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to root";
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "fechado.ini", "[S]\nK=V\n");
    std::filesystem::permissions(dir / "fechado.ini", std::filesystem::perms::none);
    EXPECT_THROW(IniFile(dir / "fechado.ini"), std::runtime_error);
}

// The message carries the system's text for ENOTDIR, taken from std::generic_category.
TEST(IniFile, FailedSaveReportsTheSystemReason) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "arquivo", "x");
    IniFile ini(dir / "arquivo" / "a.ini");
    ini.writeString("S", "K", "V");
    try {
        ini.save();
        FAIL() << "saved below a regular file";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Não foi possível gravar o arquivo"), std::string::npos) << message;
        EXPECT_NE(message.find(std::generic_category().message(ENOTDIR)), std::string::npos) << message;
    }
}

// Lowers the file size limit so writes fail half-way (works for root too), and restores it.
class FileSizeLimit {
public:
    // Keeps the limits to restore and ignores SIGXFSZ, so a write past the limit fails instead of
    // ending the process; then lowers only the soft limit.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Puts back both the limit and the earlier handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// The 4096-byte password makes the new file outgrow the limit of sample size plus 10, so the write
// stops midway. The old file must stay as it was, and the temporary file must be gone, leaving one
// entry in the folder.
TEST(IniFile, FailedSaveLeavesTheOldFile) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.ini", SampleBytes);
    IniFile ini(dir / "a.ini");
    ini.writeString("DATABASEESTOQUE", "SENHA", std::string(4096, 'Z'));
    {
        FileSizeLimit limit(SampleBytes.size() + 10);
        EXPECT_THROW(ini.save(), std::runtime_error);
    }
    EXPECT_EQ(testsupport::readFile(dir / "a.ini"), SampleBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "temporary file left";

    // The pending write survives the failed save, so a second save writes it.
    ini.save(); // and with room again it goes through
    EXPECT_EQ(IniFile(dir / "a.ini").readString("DATABASEESTOQUE", "SENHA"), std::string(4096, 'Z'));
}

// The file is replaced on save, yet its 0640 mode must carry over.
TEST(IniFile, SaveKeepsThePermissionsOfTheFile) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.ini", SampleBytes);
    ::chmod((dir / "a.ini").c_str(), 0640);
    IniFile ini(dir / "a.ini");
    ini.writeString("LOG", "Ativo", "N");
    ini.save();
    struct stat info {};
    ASSERT_EQ(::stat((dir / "a.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A file of credentials is its owner's alone whatever the umask, and never gets wider.
TEST(IniFile, APrivateSaveIsTheOwnersAloneAndNeverWidensAFile) {
    // A private save gives a new file 0600 and takes group and other bits off an existing one, but
    // never adds bits: 0400 stays 0400.
    testsupport::TempDir dir;
    struct Caso {
        int antes; // -1: no file yet
        unsigned depois;
    };
    const Caso casos[] = {{-1, 0600}, {0644, 0600}, {0666, 0600}, {0640, 0600}, {0400, 0400}, {0600, 0600}};
    // umask(0) keeps the umask from narrowing the new file's mode, and the old mask is put back at
    // the end.
    const mode_t mascara = ::umask(0);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.antes);
        const auto arquivo = dir / "c.ini";
        std::filesystem::remove(arquivo);
        if (caso.antes >= 0) {
            testsupport::writeFile(arquivo, SampleBytes);
            ::chmod(arquivo.c_str(), static_cast<mode_t>(caso.antes));
        }
        IniFile ini(arquivo);
        ini.writeString("DATABASEESTOQUE", "SENHA", "EF01");
        ini.save(base::Permissao::Privada);
        struct stat info {};
        ASSERT_EQ(::stat(arquivo.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, caso.depois);
    }
    ::umask(mascara);
}

// Not a settings file: refused at once, before any of it is read.
TEST(IniFile, ADeviceAFifoOrAHugeFileIsRefusedAtOnce) {
    // /dev/zero and a FIFO are not regular files, and reading them would not end. A file of
    // MaxSettingsFileSize bytes loads, and one byte more is refused.
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fila").c_str(), 0600), 0);
    testsupport::writeFile(dir / "grande.ini", std::string(base::MaxSettingsFileSize + 1, ';'));
    testsupport::writeFile(dir / "limite.ini", std::string(base::MaxSettingsFileSize, ';'));
    for (const std::filesystem::path arquivo : {std::filesystem::path("/dev/zero"), dir / "fila", dir / "grande.ini"}) {
        SCOPED_TRACE(arquivo);
        EXPECT_THROW(IniFile{arquivo}, std::runtime_error);
    }
    EXPECT_NO_THROW(IniFile{dir / "limite.ini"});
}

// The save writes the link's target: the link stays a link, and the target holds the new value.
TEST(IniFile, SaveThroughASymbolicLinkReplacesItsTarget) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "real.ini", SampleBytes);
    std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");
    IniFile ini(dir / "link.ini");
    ini.writeString("LOG", "Ativo", "N");
    ini.save();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(IniFile(dir / "real.ini").readString("LOG", "Ativo"), "N");
}

} // namespace
