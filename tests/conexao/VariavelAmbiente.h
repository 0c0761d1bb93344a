#pragma once

#include <optional>
#include <string>

namespace conexao::teste {

// Sets (or, given nothing, removes) one environment variable while the object lives, and puts
// back what was there before.
class VariavelAmbiente {
public:
    VariavelAmbiente(std::string nome, const std::optional<std::string>& valor);
    ~VariavelAmbiente();
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

private:
    std::string nome_;
    std::optional<std::string> anterior_;
};

} // namespace conexao::teste
