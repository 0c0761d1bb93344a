#pragma once

#include <optional>
#include <string>

namespace cli {

// The database password of the command line, from the first of: --password (which every user
// sees in the process list), the first line of the file of --password-file, the environment
// variable INTEGWEB_PASSWORD. Nothing when none is given: caminho.ini's then. Throws
// std::runtime_error, in Portuguese, when the file cannot be read.
std::optional<std::string> senhaInformada(const std::optional<std::string>& senha,
                                          const std::optional<std::string>& arquivo);

} // namespace cli
