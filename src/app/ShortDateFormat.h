#pragma once

#include <string>

namespace app {

// The program-wide short date format ("dd/mm/yyyy" once the start-up has set it), in the
// ERP's notation: dd day, mm month, yyyy year. Dates turned into text for the user follow it.
const std::string& shortDateFormat();
void setShortDateFormat(std::string format);

} // namespace app
