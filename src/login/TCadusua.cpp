/*
 * Builds the user record's column table from the property list in its header.
 */
#include "login/TCadusua.h"

namespace login {

INTEGWEB_COLUNAS_REGISTRO(TCadusua, INTEGWEB_PROPRIEDADES_TCADUSUA)

} // namespace login
