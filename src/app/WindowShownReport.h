#pragma once

#include <functional>
#include <string>

namespace app {

// Every window reports its caption here when it is shown. The usage analytics plug in by
// installing a receiver; until then the reports go nowhere.
using WindowShownReceiver = std::function<void(const std::string& caption)>;

void setWindowShownReceiver(WindowShownReceiver receiver);
void reportWindowShown(const std::string& caption);

} // namespace app
