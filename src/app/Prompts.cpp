/*
 * Hands every caller one Prompts service. That is the installed one when there is one; otherwise
 * it is a fallback whose every call throws std::logic_error naming the text or title it was asked
 * to show.
 */
#include "app/Prompts.h"

#include <stdexcept>

namespace app {
namespace {

class NoPrompts final : public Prompts {
public:
    void message(Icon, std::string_view, std::string_view text) override { missing(text); }
    bool question(Icon, std::string_view, std::string_view text) override { missing(text); }
    std::optional<std::string> openFile(std::string_view title, std::string_view) override { missing(title); }

private:
    // Because this never returns, question and openFile need no return statement of their own.
    [[noreturn]] static void missing(std::string_view text) {
        throw std::logic_error("No prompt service installed; asked to show: " + std::string(text));
    }
};

NoPrompts noPrompts;
Prompts* current = nullptr;

} // namespace

Prompts& prompts() {
    return current ? *current : noPrompts;
}

Prompts* installPrompts(Prompts* service) {
    Prompts* previous = current;
    current = service;
    return previous;
}

} // namespace app
