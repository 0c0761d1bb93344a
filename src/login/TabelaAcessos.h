#pragma once

#include <string>
#include <string_view>

namespace login {

// The shell's access table (FORM, NIVEL: one row per window name with the user's level), as
// the login fills it; the shell keeps the table for the life of the program.
class TabelaAcessos {
public:
    virtual ~TabelaAcessos() = default;

    virtual bool contemForm(std::string_view form) const = 0;
    virtual void acrescenta(const std::string& form, const std::string& nivel) = 0;
};

} // namespace login
