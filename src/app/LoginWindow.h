#pragma once

#include "app/ContextoJanela.h"

#include <functional>
#include <memory>

namespace app {

// The login window as the main window sees it. The main window creates it at its first
// activation, keeps it for the life of the program and shows it modally once; the idle lock
// shows it again later.
class LoginWindow {
public:
    virtual ~LoginWindow() = default;

    // Returns once a user has logged in (true), or false when the program must end.
    virtual bool showModal() = 0;
};

// Until a factory is installed the console has no login and the main window shows none.
using LoginWindowFactory = std::function<std::unique_ptr<LoginWindow>(const ContextoJanela& contexto)>;

} // namespace app
