#include "login/TCadusua.h"

namespace login {
namespace {

using Registro = TCadusua;
constexpr Coluna<TCadusua> Colunas[] = {INTEGWEB_PROPRIEDADES_TCADUSUA(INTEGWEB_COLUNA_REGISTRO)};

} // namespace

std::span<const Coluna<TCadusua>> TCadusua::colunas() {
    return Colunas;
}

} // namespace login
