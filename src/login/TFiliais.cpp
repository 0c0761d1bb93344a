#include "login/TFiliais.h"

namespace login {
namespace {

using Registro = TFiliais;
constexpr Coluna<TFiliais> Colunas[] = {INTEGWEB_PROPRIEDADES_TFILIAIS(INTEGWEB_COLUNA_REGISTRO)};

} // namespace

std::span<const Coluna<TFiliais>> TFiliais::colunas() {
    return Colunas;
}

} // namespace login
