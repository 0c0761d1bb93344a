/*
 * Turns a caminho.ini into an open connection. lerDadosCaminhoIni gives the location and
 * credentials; the connection is then closed, given the new parameters and reopened. Every error
 * reaches the outer catch and is wrapped once more, the rethrown ErroCaminhoIni included.
 */
#include "conexao/AbreConexaoCaminhoIni.h"

#include "conexao/ParametrosConexao.h"

namespace conexao {

void AbreConexaoCaminhoIni(db::Connection& conexao, const OrigemCaminhoIni& origem) {
    std::string caminho;
    try {
        DadosConexao dados;
        try {
            dados = lerDadosCaminhoIni(origem.caminho(), origem.substitutos);
        } catch (const ErroCaminhoIni& e) {
            if (e.motivo() == ErroCaminhoIni::Motivo::CredenciaisNaoCodificadas)
                throw;
            // No file, or no location in it: the one answer this path has always given.
            throw ErroConexao("Caminho do banco de dados não configurado no arquivo caminho.ini.\r\n"
                              "Entre em contato com o suporte técnico.");
        }
        // Set only once reading has succeeded, so a file error leaves the location empty in the
        // final message.
        caminho = dados.caminho;
        conexao.close();
        conexao.setParams(parametrosConexao(dados));
        conexao.open();
    } catch (const std::exception& e) {
        throw ErroConexao("Não foi possível abrir o banco de dados " + caminho + " Erro Encontrado: " + e.what());
    }
}

} // namespace conexao
