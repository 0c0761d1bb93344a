/*
 * Writes each message box's text to the stream and remembers whether any warning was shown;
 * questions get No and file dialogs get nothing, with nothing written for either.
 */
#include "cli/PromptsTerminal.h"

namespace cli {

void PromptsTerminal::message(app::Icon icon, std::string_view, std::string_view text) {
    if (icon == app::Icon::Warning)
        avisou_ = true;
    std::string linhas(text);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // A lone '\r' becomes '\n'; a "\r\n" pair is left as it is.
        if (linhas[i] == '\r' && (i + 1 == linhas.size() || linhas[i + 1] != '\n'))
            linhas[i] = '\n';
    }
    out_ << linhas << '\n';
}

bool PromptsTerminal::question(app::Icon, std::string_view, std::string_view) {
    return false;
}

std::optional<std::string> PromptsTerminal::openFile(std::string_view, std::string_view) {
    return std::nullopt;
}

} // namespace cli
