#include "gui/WindowRegistry.h"

namespace gui {

void WindowRegistry::add(Comando comando, Factory factory) {
    factories_[comando] = std::move(factory);
}

const WindowRegistry::Factory* WindowRegistry::find(Comando comando) const {
    const auto found = factories_.find(comando);
    return found == factories_.end() ? nullptr : &found->second;
}

} // namespace gui
