#pragma once

#include "app/Prompts.h"

#include <ostream>
#include <string>

namespace cli {

// The prompt service of the command line: information goes to `out`, warnings and errors to
// `err` (a command whose output is a listing passes its error stream for both), each box its
// text and a line break, a lone "\r" inside a text starting a new line. There is nobody to
// answer a question or pick a file: asking throws. Installs itself for its lifetime, so boxes
// shown through app::prompts() land here too.
class PromptsTexto final : public app::Prompts {
public:
    PromptsTexto(std::ostream& out, std::ostream& err);
    ~PromptsTexto() override;
    PromptsTexto(const PromptsTexto&) = delete;
    PromptsTexto& operator=(const PromptsTexto&) = delete;

    void message(app::Icon icon, std::string_view title, std::string_view text) override;
    bool question(app::Icon icon, std::string_view title, std::string_view text) override;
    std::optional<std::string> openFile(std::string_view title, std::string_view filter) override;

    // The icon of the last box shown, and how many errors and warnings were shown.
    app::Icon ultimo() const { return ultimo_; }
    bool houveFalha() const { return falhas_ > 0; }
    int falhas() const { return falhas_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    app::Prompts* anterior_;
    app::Icon ultimo_ = app::Icon::None;
    int falhas_ = 0;
};

} // namespace cli
