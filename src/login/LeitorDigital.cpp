/*
 * The console's reader factory: it builds no reader and throws Erro naming the requested model.
 */
#include "login/LeitorDigital.h"

#include "login/Erro.h"

namespace login {

std::unique_ptr<LeitorDigital> criaLeitorDigital(std::string_view modelo) {
    throw Erro("Não há driver de leitor biométrico do modelo \"" + std::string(modelo) +
               "\" instalado neste computador.");
}

} // namespace login
