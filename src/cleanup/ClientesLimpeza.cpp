/*
 * Reads customer rows, cleans their nine columns and tallies what a run changes. PercorreClientes
 * drives the scan, LeCliente fills one reused ClienteLido for each row, and
 * ResultadoLimpeza::conta counts the changed values and rows.
 */
#include "cleanup/ClientesLimpeza.h"

#include "cleanup/RetiraCaracteres.h"

#include <algorithm>

namespace cleanup {

bool ClienteLido::mudaAlgum() const {
    for (std::size_t i = 0; i < ColunasLimpas.size(); ++i)
        if (muda(i))
            return true;
    return false;
}

void LeCliente(const db::Query& query, ClienteLido& cliente) {
    cliente.codCliente = query.field(0).asString();
    for (std::size_t i = 0; i < ColunasLimpas.size(); ++i) {
        const db::Field& campo = query.field(static_cast<int>(i) + 1);
        cliente.nulos[i] = campo.isNull();
        // A NULL is read as an empty text, so its cleaned form is empty too. muda ignores it
        // anyway through nulos.
        cliente.valores[i] = cliente.nulos[i] ? std::string() : campo.asString();
        cliente.limpos[i] = ColunasLimpas[i] == "Email" ? RetiraCaracteresEmail(cliente.valores[i])
                                                        : RetiraCaracteres(cliente.valores[i]);
    }
}

void ResultadoLimpeza::conta(const ClienteLido& cliente) {
    ++clientes;
    int alterados = 0;
    for (std::size_t i = 0; i < ColunasLimpas.size(); ++i)
        alterados += cliente.muda(i);
    valoresAlterados += alterados;
    // A row with three changed columns adds 3 to valoresAlterados and 1 to clientesAlterados.
    clientesAlterados += alterados > 0;
}

std::int64_t PercorreClientes(db::Connection& conexao, const std::function<void(const ClienteLido&)>& visita,
                              const ProgressoLimpeza& progresso) {
    std::int64_t total = 0;
    if (progresso)
        total = db::asInt(conexao.scalar("Select Count(*) From Cliente"));

    db::Query leitura(conexao);
    leitura.setSql(std::string(SelecaoClientes));
    // The same ClienteLido is overwritten for each row, so visita must copy anything it keeps
    // beyond its call.
    ClienteLido cliente;
    std::int64_t atual = 0;
    for (leitura.open(); !leitura.eof(); leitura.next()) {
        LeCliente(leitura, cliente);
        visita(cliente);
        ++atual;
        if (progresso)
            progresso(total, atual);
    }
    return atual;
}

} // namespace cleanup
