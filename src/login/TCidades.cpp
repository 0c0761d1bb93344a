/*
 * Builds the city record's column table from the property list in its header.
 */
#include "login/TCidades.h"

namespace login {

INTEGWEB_COLUNAS_REGISTRO(TCidades, INTEGWEB_PROPRIEDADES_TCIDADES)

} // namespace login
