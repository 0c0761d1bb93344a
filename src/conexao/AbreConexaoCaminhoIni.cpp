#include "conexao/AbreConexaoCaminhoIni.h"

#include "base/CaminhoIni.h"
#include "conexao/ErroConexao.h"

#include <stdexcept>

namespace conexao {

void AbreConexaoCaminhoIni(db::Connection& conexao) {
    std::string caminho;
    try {
        const base::CaminhoIni valores = base::lerCaminhoIni(base::caminhoIniPadrao());
        caminho = valores.caminho;
        if (caminho.empty())
            throw std::runtime_error("Caminho do banco de dados não configurado no arquivo caminho.ini.\r\n"
                                     "Entre em contato com o suporte técnico.");
        conexao.close();
        db::ConnectionParams parametros; // dialect 1 and WIN1252 are the layer's defaults
        parametros.database = caminho;
        parametros.user = valores.usuario;
        parametros.password = valores.senha;
        conexao.setParams(std::move(parametros));
        conexao.open();
    } catch (const std::exception& e) {
        throw ErroConexao("Não foi possível abrir o banco de dados " + caminho +
                          " Erro Encontrado: " + e.what());
    }
}

} // namespace conexao
