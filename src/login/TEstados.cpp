/*
 * Builds the state record's column table from its property list.
 */
#include "login/TEstados.h"

namespace login {

INTEGWEB_COLUNAS_REGISTRO(TEstados, INTEGWEB_PROPRIEDADES_TESTADOS)

} // namespace login
