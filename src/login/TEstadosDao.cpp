#include "login/TEstadosDao.h"

#include "db/Query.h"

namespace login {

std::string TEstadosDao::getSql() {
    return "Select * From Estados               Where                                                      "
           "              ESTADO = :ESTADO                                                       ";
}

std::optional<TEstados> TEstadosDao::busca(const std::string& estado) {
    db::Query consulta(conexao_);
    consulta.setSql(getSql());
    consulta.param("ESTADO") = estado;
    consulta.open();
    if (consulta.eof())
        return std::nullopt;
    TEstados registro;
    preencheRegistro(registro, consulta, TEstados::colunas());
    return registro;
}

} // namespace login
