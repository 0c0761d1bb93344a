#pragma once

#include <string_view>

namespace login {

// The program's own copies of the bank logos the ERP's documents print ("Logos/097.bmp" and
// "Logos/001.bmp" beside the executable).
std::string_view logoCredisis();
std::string_view logoBB();

} // namespace login
