#pragma once

#include "app/Prompts.h"

#include <QString>

namespace gui {

// The prompt service of the running program: Qt's standard boxes and file dialog, parented to
// the active window.
class QtPrompts final : public app::Prompts {
public:
    void message(app::Icon icon, std::string_view title, std::string_view text) override;
    bool question(app::Icon icon, std::string_view title, std::string_view text) override;
    std::optional<std::string> openFile(std::string_view title, std::string_view filter) override;
};

// "description|pattern|..." as Qt's file dialogs take it: "description (pattern);;...".
QString qtFileFilter(std::string_view filter);

// The program's texts break lines with "\r" as often as with "\n"; a label only knows "\n".
QString displayText(std::string_view text);

} // namespace gui
