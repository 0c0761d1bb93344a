/*
 * Counts every change a cleanup run would make and keeps the first changed values as examples, in
 * scan order and then column order, without writing anything.
 */
#include "cleanup/SimulaLimpeza.h"

#include "base/ComContexto.h"
#include "cleanup/ErroLimpeza.h"

namespace cleanup {

SimulacaoLimpeza SimulaLimpeza(db::Connection& conexao, std::size_t maximoExemplos) {
    return base::comContexto<ErroLimpeza>("Erro ao ler cliente. Motivo : ", [&] {
        SimulacaoLimpeza simulacao;
        PercorreClientes(conexao, [&](const ClienteLido& cliente) {
            simulacao.contagem.conta(cliente);
            for (std::size_t i = 0; i < ColunasLimpas.size(); ++i) {
                // Only the examples stop at the limit. The count above still covers every row, and
                // a limit of 0 keeps no examples.
                if (simulacao.exemplos.size() >= maximoExemplos)
                    break;
                if (cliente.muda(i))
                    simulacao.exemplos.push_back({cliente.codCliente, std::string(ColunasLimpas[i]),
                                                  cliente.valores[i], cliente.limpos[i]});
            }
        });
        return simulacao;
    });
}

} // namespace cleanup
