#pragma once

#include <stdexcept>

namespace analytics {

// The REST client's own failures, with their Portuguese texts.
class ErroREST : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace analytics
