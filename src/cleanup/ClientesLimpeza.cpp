#include "cleanup/ClientesLimpeza.h"

#include "cleanup/RetiraCaracteres.h"
#include "db/Query.h"

namespace cleanup {

void ResultadoLimpeza::conta(const ClienteLido& cliente) {
    ++clientes;
    int alterados = 0;
    for (std::size_t i = 0; i < ColunasLimpas.size(); ++i)
        alterados += cliente.muda(i);
    valoresAlterados += alterados;
    clientesAlterados += alterados > 0;
}

std::int64_t PercorreClientes(db::Connection& conexao, const std::function<void(const ClienteLido&)>& visita,
                              const ProgressoLimpeza& progresso) {
    std::int64_t total = 0;
    if (progresso)
        total = db::asInt(conexao.scalar("Select Count(*) From Cliente"));

    db::Query leitura(conexao);
    leitura.setSql("Select CodCliente, Nome, NomeFantasia, Endereco, Bairro, EnderecoCob, BairroCob, "
                   "EnderecoEnt, BairroEnt, Email From Cliente");
    ClienteLido cliente;
    std::int64_t atual = 0;
    for (leitura.open(); !leitura.eof(); leitura.next()) {
        cliente.codCliente = leitura.field(0).asString();
        for (std::size_t i = 0; i < ColunasLimpas.size(); ++i) {
            const db::Field& campo = leitura.field(static_cast<int>(i) + 1);
            cliente.nulos[i] = campo.isNull();
            cliente.valores[i] = cliente.nulos[i] ? std::string() : campo.asString();
            cliente.limpos[i] = ColunasLimpas[i] == "Email" ? RetiraCaracteresEmail(cliente.valores[i])
                                                            : RetiraCaracteres(cliente.valores[i]);
        }
        visita(cliente);
        ++atual;
        if (progresso)
            progresso(total, atual);
    }
    return atual;
}

} // namespace cleanup
