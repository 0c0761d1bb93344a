/*
 * Stands in for the program's prompt service. Constructing ScriptedPrompts installs it and keeps
 * the service it replaced, and the destructor puts that service back. Each box it receives is
 * recorded and passed to the onShow callback. Questions and file dialogs take their answers in
 * order from queues the test fills beforehand.
 */
#include "support/ScriptedPrompts.h"

#include <stdexcept>

namespace testsupport {

void PrintTo(const Shown& shown, std::ostream* out) {
    // Indexed by the Kind value, so the order of these names must follow the enum: Message,
    // Question, OpenFile.
    static constexpr const char* kinds[] = {"message", "question", "open file"};
    *out << "{" << kinds[static_cast<int>(shown.kind)] << ", icon " << static_cast<int>(shown.icon) << ", \""
         << shown.title << "\", \"" << shown.text << "\"}";
}

Shown message(app::Icon icon, std::string_view title, std::string_view text) {
    return {Shown::Kind::Message, icon, std::string(title), std::string(text)};
}

ScriptedPrompts::ScriptedPrompts() : previous_(app::installPrompts(this)) {}

ScriptedPrompts::~ScriptedPrompts() {
    app::installPrompts(previous_);
}

void ScriptedPrompts::record(Shown shown) {
    shown_.push_back(std::move(shown));
    // The callback sees the box after it has been recorded and before any answer is taken.
    if (onShow_)
        onShow_(shown_.back());
}

void ScriptedPrompts::message(app::Icon icon, std::string_view title, std::string_view text) {
    record(testsupport::message(icon, title, text));
}

bool ScriptedPrompts::question(app::Icon icon, std::string_view title, std::string_view text) {
    record({Shown::Kind::Question, icon, std::string(title), std::string(text)});
    // The box is recorded before this check, so an unscripted question still appears in shown()
    // when the exception is thrown.
    if (questions_.empty())
        throw std::logic_error("Unscripted question: " + std::string(text));
    const bool answer = questions_.front();
    questions_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPrompts::openFile(std::string_view title, std::string_view filter) {
    record({Shown::Kind::OpenFile, app::Icon::None, std::string(title), std::string(filter)});
    if (files_.empty())
        throw std::logic_error("Unscripted file dialog: " + std::string(filter));
    // An empty optional is returned just as it was queued.
    auto answer = std::move(files_.front());
    files_.pop_front();
    return answer;
}

} // namespace testsupport
