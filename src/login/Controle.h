#pragma once

#include <string>

namespace login {

// A control of a login window as its logic sees it: the form copies the text in before calling
// the logic and applies text, enabled and visible state after each call.
struct Controle {
    std::string texto;
    bool habilitado = true;
    bool visivel = true;
};

} // namespace login
