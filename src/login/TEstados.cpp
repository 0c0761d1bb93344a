#include "login/TEstados.h"

namespace login {
namespace {

using Registro = TEstados;
constexpr Coluna<TEstados> Colunas[] = {INTEGWEB_PROPRIEDADES_TESTADOS(INTEGWEB_COLUNA_REGISTRO)};

} // namespace

std::span<const Coluna<TEstados>> TEstados::colunas() {
    return Colunas;
}

} // namespace login
