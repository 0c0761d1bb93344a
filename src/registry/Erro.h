#pragma once

#include <stdexcept>
#include <string>

namespace registry {

// A failure of the branch registry, with the Portuguese text the user sees.
class Erro : public std::runtime_error {
public:
    explicit Erro(const std::string& texto) : std::runtime_error(texto) {}
};

} // namespace registry
