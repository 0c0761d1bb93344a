#pragma once

#include <stdexcept>

namespace notify {

// A failure of the e-mail sender, carrying the Portuguese text the user is shown.
class ErroEmail : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace notify
