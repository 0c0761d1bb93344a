/*
 * Builds the branch record's column table from its property list.
 */
#include "login/TFiliais.h"

namespace login {

INTEGWEB_COLUNAS_REGISTRO(TFiliais, INTEGWEB_PROPRIEDADES_TFILIAIS)

} // namespace login
