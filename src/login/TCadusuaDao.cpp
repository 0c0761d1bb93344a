/*
 * Finds one CADUSUA row by user name, handing the statement and name to buscaRegistro.
 */
#include "login/TCadusuaDao.h"

namespace login {

std::string TCadusuaDao::getSql() {
    return "SELECT * FROM CADUSUA      WHERE USUARIO = :USUARIO ";
}

std::optional<TCadusua> TCadusuaDao::busca(const std::string& usuario) {
    return buscaRegistro<TCadusua>(conexao_, getSql(), "Usuario", usuario);
}

} // namespace login
