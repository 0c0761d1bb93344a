#pragma once

#include "login/TFiliais.h"

#include <vector>

namespace login {

// Branches in the order they were read; the list owns them.
using TColFiliais = std::vector<TFiliais>;

} // namespace login
