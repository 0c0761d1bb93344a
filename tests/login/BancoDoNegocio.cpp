/*
 * Creates a fresh test database and points the business layer's shared connection at it through
 * three environment variables, resetting that shared connection at both construction and
 * destruction so that no test inherits another's connection. executa opens a separate connection
 * for each call and runs the statements in order.
 */
#include "BancoDoNegocio.h"

#include "conexao/TConexao.h"

namespace login::teste {

// Members are built in declaration order, so banco_ exists before caminho_, usuario_ and senha_
// read its path and parameters.
BancoDoNegocio::BancoDoNegocio(testsupport::TestDatabase::Kind tipo)
    : banco_(tipo), caminho_("CAMINHOBANCOQUORVAN", banco_.path().string()),
      usuario_("USUARIOBANCOQUORVAN", banco_.params().user),
      senha_("SENHABANCOQUORVAN", banco_.params().password) {
    conexao::TConexao::ResetInstancia();
}

BancoDoNegocio::~BancoDoNegocio() {
    conexao::TConexao::ResetInstancia();
}

void BancoDoNegocio::executa(std::initializer_list<std::string> comandos) const {
    auto conexao = banco_.connect();
    for (const std::string& comando : comandos)
        conexao->execute(comando);
}

} // namespace login::teste
