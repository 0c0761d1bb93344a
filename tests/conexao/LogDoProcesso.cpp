#include "LogDoProcesso.h"

#include "base/Paths.h"
#include "base/Win1252.h"
#include "log/TLogArquivo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace conexao::teste {
namespace {

// The process's logger settles on "beside the executable" when first used and keeps that
// folder to the end. Tests point that place at folders that go away, so the logger is started
// first, in a folder of its own that outlives it.
class LogDoProcesso : public ::testing::Environment {
public:
    void SetUp() override {
        static const testsupport::TempDir pasta("integweb-conexao-log");
        base::overrideExecutableDir(pasta.path());
        logs::LogArquivo();
        base::overrideExecutableDir({});
    }
};

[[maybe_unused]] const auto* const registro = ::testing::AddGlobalTestEnvironment(new LogDoProcesso);

} // namespace

std::string conteudoDoLog() {
    auto& log = logs::LogArquivo();
    log.flush();
    const std::string bytes = testsupport::readFile(log.NomeArquivoAtual());
    return base::representableInWin1252(bytes) ? bytes : base::win1252ToUtf8(bytes);
}

} // namespace conexao::teste
