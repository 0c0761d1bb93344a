#pragma once

#include <string>
#include <string_view>

namespace base {

// The ERP's Trim: removes the characters with codes 0 to 32 (blanks, tabs, line breaks and
// other controls) from both ends.
std::string trim(std::string_view text);

} // namespace base
