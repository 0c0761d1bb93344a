/*
 * Gives the session its branches through TFiliaisDao. Each call takes the shared connection at the
 * time of the call and wraps any failure in a message naming what was being fetched.
 */
#include "login/TFilialBO.h"

#include "base/ComContexto.h"
#include "conexao/TConexao.h"
#include "login/Erro.h"
#include "login/TFiliaisDao.h"

namespace login {

TFilialBO& TFilialBO::getInstancia() {
    // A function-local static is built on the first call, and that first initialisation is
    // thread-safe under C++11.
    static TFilialBO instancia;
    return instancia;
}

std::optional<TFiliais> TFilialBO::buscaFilial(const std::string& codigo) {
    const std::string contexto =
        "Falha ao buscar dados da Filial \"" + codigo + "\"." + std::string(QuebraLinha);
    return base::comContexto<Erro>(contexto, [&] {
        TFiliaisDao dao(conexao::TConexao::Instancia().GetConexao());
        return dao.busca(codigo);
    });
}

std::optional<TColFiliais> TFilialBO::listaFiliais(const std::string& filtro, const std::string& ordem) {
    const std::string contexto = "Falha ao buscar lista de filiais." + std::string(QuebraLinha);
    return base::comContexto<Erro>(contexto, [&] {
        TFiliaisDao dao(conexao::TConexao::Instancia().GetConexao());
        return dao.lista(filtro, ordem);
    });
}

} // namespace login
