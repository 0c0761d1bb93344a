#include "cleanup/ExecutaLimpeza.h"

#include "base/ComContexto.h"
#include "cleanup/ErroLimpeza.h"
#include "db/Query.h"

#include <string>

namespace cleanup {
ResultadoLimpeza ExecutaLimpeza(db::Connection& conexao, const ProgressoLimpeza& progresso) {
    return base::comContexto<ErroLimpeza>(std::string(PrefixoErroGravacao), [&] {
        db::Query gravacao(conexao);
        gravacao.setSql("Update Cliente Set Nome = :PNome, NomeFantasia = :PNomeFantasia, "
                        "Endereco = :PEndereco, Bairro = :PBairro, EnderecoCob = :PEnderecoCob, "
                        "BairroCob = :PBairroCob, EnderecoEnt = :PEnderecoEnt, BairroEnt = :PBairroEnt, "
                        "Email = :PEmail Where CodCliente = :PCodCliente");
        gravacao.setImplicitTransaction({.wait = false});
        std::array<db::Param*, ColunasLimpas.size()> parametros{};
        for (std::size_t i = 0; i < ColunasLimpas.size(); ++i)
            parametros[i] = &gravacao.param("P" + std::string(ColunasLimpas[i]));
        db::Param& codigo = gravacao.param("PCodCliente");

        ResultadoLimpeza resultado;
        PercorreClientes(
            conexao,
            [&](const ClienteLido& cliente) {
                for (std::size_t i = 0; i < ColunasLimpas.size(); ++i)
                    *parametros[i] = cliente.limpos[i];
                codigo = cliente.codCliente;
                gravacao.execute();
                resultado.conta(cliente);
            },
            progresso);
        return resultado;
    });
}

} // namespace cleanup
