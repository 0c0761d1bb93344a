/*
 * Routes message boxes to two streams by icon and counts warnings and errors, while questions and
 * file choices throw. Construction installs the object as the global prompt service and
 * destruction reinstalls the previous one, so nested instances must be destroyed in the reverse
 * order of their creation.
 */
#include "cli/PromptsTexto.h"

#include <stdexcept>

namespace cli {

PromptsTexto::PromptsTexto(std::ostream& out, std::ostream& err)
    : out_(out), err_(err), anterior_(app::installPrompts(this)) {}

PromptsTexto::~PromptsTexto() {
    app::installPrompts(anterior_);
}

void PromptsTexto::message(app::Icon icon, std::string_view, std::string_view text) {
    ultimo_ = icon;
    const bool falha = icon == app::Icon::Warning || icon == app::Icon::Error;
    // Both warnings and errors count; houveFalha and falhas read this counter.
    falhas_ += falha ? 1 : 0;
    std::string linha;
    // In a "\r\n" pair the '\r' is dropped; a lone '\r' becomes '\n'.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r')
            linha += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            linha += '\n';
    (falha ? err_ : out_) << linha << '\n';
}

bool PromptsTexto::question(app::Icon, std::string_view, std::string_view text) {
    throw std::runtime_error("Pergunta sem resposta na linha de comando: " + std::string(text));
}

std::optional<std::string> PromptsTexto::openFile(std::string_view, std::string_view) {
    throw std::runtime_error("A linha de comando não escolhe arquivos.");
}

} // namespace cli
