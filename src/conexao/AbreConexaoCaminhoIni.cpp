#include "conexao/AbreConexaoCaminhoIni.h"

#include "base/CaminhoIni.h"
#include "base/Paths.h"
#include "conexao/ErroConexao.h"
#include "conexao/LocalizaArquivo.h"

#include <stdexcept>

namespace conexao {

void AbreConexaoCaminhoIni(db::Connection& conexao) {
    std::string caminho;
    try {
        const auto pasta = base::executableDir();
        const auto arquivo =
            LocalizaArquivo(pasta, base::NomeArquivoCaminhoIni).value_or(pasta / base::NomeArquivoCaminhoIni);
        const base::CaminhoIni valores = base::lerCaminhoIni(arquivo);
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
