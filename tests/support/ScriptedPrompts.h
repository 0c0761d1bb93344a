#pragma once

#include "app/Prompts.h"

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// One box or dialog the program asked for.
struct Shown {
    enum class Kind { Message, Question, OpenFile };
    Kind kind;
    app::Icon icon;
    std::string title;
    std::string text; // for a file dialog, its filter
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& shown, std::ostream* out);

// A message box is an OK box shown with this icon, caption and text.
Shown message(app::Icon icon, std::string_view title, std::string_view text);

// The prompt service of the tests: records everything the program shows and answers questions
// and file dialogs from queues the test fills beforehand. An unscripted question throws, so a
// test never waits on a box. Installs itself for its lifetime.
class ScriptedPrompts final : public app::Prompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    void answerQuestion(bool yes) { questions_.push_back(yes); }
    void answerOpenFile(std::optional<std::string> file) { files_.push_back(std::move(file)); }
    // Runs as each box is shown, e.g. to look at the window behind it.
    void onShow(std::function<void(const Shown&)> callback) { onShow_ = std::move(callback); }

    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

    void message(app::Icon icon, std::string_view title, std::string_view text) override;
    bool question(app::Icon icon, std::string_view title, std::string_view text) override;
    std::optional<std::string> openFile(std::string_view title, std::string_view filter) override;

private:
    void record(Shown shown);

    app::Prompts* previous_;
    std::vector<Shown> shown_;
    std::deque<bool> questions_;
    std::deque<std::optional<std::string>> files_;
    std::function<void(const Shown&)> onShow_;
};

} // namespace testsupport
