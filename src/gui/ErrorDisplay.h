#pragma once

#include <exception>
#include <functional>

namespace gui {

// The default error display: an error nobody handled on the way is shown with the error icon
// and its own text, and the program goes on. Qt must never see an exception leave a handler.
void showError(const std::exception& error);

// Runs a window's handler; an escaping error is shown. False when it failed.
bool runGuarded(const std::function<void()>& handler);

} // namespace gui
