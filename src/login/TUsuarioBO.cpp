/*
 * Fetches one user's record through a TCadusuaDao bound to the business layer's shared connection;
 * comContexto wraps any failure in an Erro whose text opens with a line naming the user.
 */
#include "login/TUsuarioBO.h"

#include "base/ComContexto.h"
#include "conexao/TConexao.h"
#include "login/Erro.h"
#include "login/TCadusuaDao.h"

namespace login {

TUsuarioBO& TUsuarioBO::getInstancia() {
    // A function-local static, built on the first call and shared by every later caller for the
    // life of the program.
    static TUsuarioBO instancia;
    return instancia;
}

std::optional<TCadusua> TUsuarioBO::buscaUsuario(const std::string& usuario) {
    const std::string contexto =
        "Falha ao buscar dados do usuário \"" + usuario + "\"." + std::string(QuebraLinha);
    return base::comContexto<Erro>(contexto, [&] {
        TCadusuaDao dao(conexao::TConexao::Instancia().GetConexao());
        return dao.busca(usuario);
    });
}

} // namespace login
