#pragma once

#include "app/Comandos.h"
#include "app/ContextoJanela.h"

#include <functional>
#include <map>

class QWidget;

namespace gui {

// The windows the main window's commands open. Each window plugs in here when it exists; a
// command without a window stays disabled.
class WindowRegistry {
public:
    // Makes a new instance of the command's window with the main window as owner, working with
    // the given context. The main window shows it as the command says; the window frees itself
    // when closed.
    using Factory = std::function<QWidget*(QWidget* owner, const app::ContextoJanela& contexto)>;

    void add(app::Comando comando, Factory factory);
    const Factory* find(app::Comando comando) const;

private:
    std::map<app::Comando, Factory> factories_;
};

} // namespace gui
