#pragma once

#include <stdexcept>
#include <string_view>

namespace login {

// A failure of the login and session layer, carrying the Portuguese text the user is shown.
// Wrapping errors keep what they caught as their cause (base::comContexto).
class Erro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Between a business object's own sentence and the message it caught.
inline constexpr std::string_view QuebraLinha = "\r\n";

} // namespace login
