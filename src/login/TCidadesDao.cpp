/*
 * Looks up one city row from CIDADES by its code, handing the fixed query and the code to the
 * shared buscaRegistro helper.
 */
#include "login/TCidadesDao.h"

namespace login {

std::string TCidadesDao::getSql() {
    return "Select *                         From Cidades                     Where                        "
           "     CODCIDADE = :CODCIDADE                                           ";
}

std::optional<TCidades> TCidadesDao::busca(const std::string& codigo) {
    return buscaRegistro<TCidades>(conexao_, getSql(), "CODCIDADE", codigo);
}

} // namespace login
