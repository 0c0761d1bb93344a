#pragma once

#include <string>

namespace base {

// The computer's network name, at most 15 characters as Windows programs know it; empty when
// the system cannot tell.
std::string computerName();

} // namespace base
