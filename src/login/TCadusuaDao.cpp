#include "login/TCadusuaDao.h"

#include "db/Query.h"

namespace login {

std::string TCadusuaDao::getSql() {
    return "SELECT * FROM CADUSUA      WHERE USUARIO = :USUARIO ";
}

std::optional<TCadusua> TCadusuaDao::busca(const std::string& usuario) {
    db::Query consulta(conexao_);
    consulta.setSql(getSql());
    consulta.param("Usuario") = usuario;
    consulta.open();
    if (consulta.eof())
        return std::nullopt;
    TCadusua registro;
    preencheRegistro(registro, consulta, TCadusua::colunas());
    return registro;
}

} // namespace login
