#include "login/TCidadesDao.h"

#include "db/Query.h"

namespace login {

std::string TCidadesDao::getSql() {
    return "Select *                         From Cidades                     Where                        "
           "     CODCIDADE = :CODCIDADE                                           ";
}

std::optional<TCidades> TCidadesDao::busca(const std::string& codigo) {
    db::Query consulta(conexao_);
    consulta.setSql(getSql());
    consulta.param("CODCIDADE") = codigo;
    consulta.open();
    if (consulta.eof())
        return std::nullopt;
    TCidades cidade;
    preencheRegistro(cidade, consulta, TCidades::colunas());
    return cidade;
}

} // namespace login
