#include "login/TCidades.h"

namespace login {
namespace {

using Registro = TCidades;
constexpr Coluna<TCidades> Colunas[] = {INTEGWEB_PROPRIEDADES_TCIDADES(INTEGWEB_COLUNA_REGISTRO)};

} // namespace

std::span<const Coluna<TCidades>> TCidades::colunas() {
    return Colunas;
}

} // namespace login
