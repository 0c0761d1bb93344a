/*
 * Checks the console prompt service. While a cli::PromptsTexto lives, it is the object
 * app::prompts() returns. Information messages go to the out stream, and warnings and errors go to
 * the err stream, each on its own lines. It records whether a failure was shown and which icon
 * came last. Questions and file dialogs throw runtime_error, and once it is destroyed
 * app::prompts() throws logic_error again.
 */
#include "cli/PromptsTexto.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

TEST(PromptsTexto, InformationGoesToOutFailuresToErrEachBoxOnItsLines) {
    std::ostringstream out, err;
    {
        cli::PromptsTexto prompts(out, err);
        EXPECT_EQ(&app::prompts(), &prompts); // boxes shown through the program's service land here
        EXPECT_FALSE(prompts.houveFalha());
        prompts.message(app::Icon::Information, app::TituloInformacao, "Concluído.");
        EXPECT_FALSE(prompts.houveFalha());
        // The lone \r inside the text becomes a line break, so this message fills two lines on
        // err.
        prompts.message(app::Icon::Warning, app::TituloAlerta, "Período inválido.\r05/03/2 24");
        // \r\n counts as one break, so no empty line appears between the two parts.
        app::prompts().message(app::Icon::Error, app::TituloErro, "Linha 1\r\nLinha 2");
        prompts.message(app::Icon::Information, app::TituloInformacao, "Fim");
        // A later information message does not clear the failure flag.
        EXPECT_TRUE(prompts.houveFalha());
        EXPECT_EQ(prompts.ultimo(), app::Icon::Information);
        EXPECT_THROW(prompts.question(app::Icon::Question, app::TituloConfirmacao, "Confirma?"),
                     std::runtime_error);
        EXPECT_THROW(prompts.openFile("Abrir", "*.*|*.*"), std::runtime_error);
    }
    // Checked after the block ends, once the prompts object is gone. Each message ends with
    // exactly one newline.
    EXPECT_EQ(out.str(), "Concluído.\nFim\n");
    EXPECT_EQ(err.str(), "Período inválido.\n05/03/2 24\nLinha 1\nLinha 2\n");
    // Uninstalled with the command: the service found before it is back.
    EXPECT_THROW(app::prompts().message(app::Icon::Information, app::TituloInformacao, "x"),
                 std::logic_error);
}

} // namespace
