#pragma once

#include <stdexcept>
#include <string>

namespace schema {

// A failure of a toolkit routine. The text begins with the routine's name, names the
// table and object, and ends with the underlying error's text; callers wrap it into
// their own messages.
class Erro : public std::runtime_error {
public:
    explicit Erro(const std::string& texto);
};

} // namespace schema
