#pragma once

#include "app/Prompts.h"

#include <ostream>

namespace cli {

// The prompt service of a command: every box becomes its text on a stream (line breaks as the
// terminal knows them); nothing is asked, so a question is answered No and no file is chosen.
class PromptsTerminal final : public app::Prompts {
public:
    explicit PromptsTerminal(std::ostream& out) : out_(out) {}

    void message(app::Icon icon, std::string_view title, std::string_view text) override;
    bool question(app::Icon icon, std::string_view title, std::string_view text) override;
    std::optional<std::string> openFile(std::string_view title, std::string_view filter) override;

    // A warning was shown: some input was refused.
    bool avisou() const { return avisou_; }

private:
    std::ostream& out_;
    bool avisou_ = false;
};

} // namespace cli
