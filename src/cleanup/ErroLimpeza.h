#pragma once

#include <stdexcept>

namespace cleanup {

// A failure of the cleanup, with the text the user is shown and the cause kept inside.
class ErroLimpeza : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace cleanup
