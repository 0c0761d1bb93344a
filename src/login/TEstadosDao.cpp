/*
 * Looks up one state row from ESTADOS by its code through buscaRegistro, which binds the code to
 * the query's :ESTADO parameter.
 */
#include "login/TEstadosDao.h"

namespace login {

std::string TEstadosDao::getSql() {
    return "Select * From Estados               Where                                                      "
           "              ESTADO = :ESTADO                                                       ";
}

std::optional<TEstados> TEstadosDao::busca(const std::string& estado) {
    return buscaRegistro<TEstados>(conexao_, getSql(), "ESTADO", estado);
}

} // namespace login
