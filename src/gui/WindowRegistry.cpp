/*
 * Keeps one window factory per command for later lookup.
 */
#include "gui/WindowRegistry.h"

namespace gui {

void WindowRegistry::add(app::Comando comando, Factory factory) {
    // Adding a command again replaces its earlier factory.
    factories_[comando] = std::move(factory);
}

const WindowRegistry::Factory* WindowRegistry::find(app::Comando comando) const {
    const auto found = factories_.find(comando);
    return found == factories_.end() ? nullptr : &found->second;
}

} // namespace gui
