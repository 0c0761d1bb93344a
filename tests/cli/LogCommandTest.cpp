#include "cli/LogCommand.h"
#include "base/Paths.h"
#include "log/TLogArquivo.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The process's logger settles on its folder at first use, so this binary points
// "beside the executable" at a folder of its own before anything logs.
TEST(LogCommand, PacksOversizeLogsOfEarlierDaysAndSaysWhat) {
    static testsupport::TempDir dir;
    base::overrideExecutableDir(dir.path());
    auto folder = logs::LogArquivo().PastaLog();
    ASSERT_EQ(folder, dir.path() / "log");

    std::ostringstream none, noneErr;
    EXPECT_EQ(cli::runLogArchive(none, noneErr), 0);
    EXPECT_NE(none.str().find("Nenhum arquivo de log acima de 10485760 bytes"), std::string::npos)
        << none.str();

    auto big = folder / "Logintegweb20200101.txt";
    {
        std::ofstream out(big, std::ios::binary);
        out << std::string(10'485'761, 'x');
    }
    std::ostringstream out, err;
    EXPECT_EQ(cli::runLogArchive(out, err), 0) << err.str();
    EXPECT_NE(out.str().find("Logintegweb20200101.txt (10485761 bytes) -> Logintegweb20200101-"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("1 arquivo(s) compactado(s), 0 falha(s)."), std::string::npos) << out.str();
    EXPECT_FALSE(std::filesystem::exists(big));
}

} // namespace
