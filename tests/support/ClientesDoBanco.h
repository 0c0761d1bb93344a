#pragma once

// Reading CLIENTE's nine cleaned columns back, for the tests of the cleanup.

#include "cleanup/ClientesLimpeza.h"
#include "cleanup/RetiraCaracteres.h"
#include "db/Query.h"

#include <map>
#include <string>
#include <vector>

namespace limpezatest {

// The nine columns by customer code; NULL reads as "<NULL>", so that a written empty text shows.
using Clientes = std::map<std::string, cleanup::ValoresCliente>;

inline Clientes leClientes(db::Connection& c) {
    db::Query q(c);
    q.setSql("Select CodCliente, Nome, NomeFantasia, Endereco, Bairro, EnderecoCob, BairroCob, EnderecoEnt, "
             "BairroEnt, Email From Cliente");
    Clientes clientes;
    for (q.open(); !q.eof(); q.next()) {
        cleanup::ValoresCliente valores;
        for (std::size_t i = 0; i < valores.size(); ++i) {
            const auto& f = q.field(static_cast<int>(i) + 1);
            valores[i] = f.isNull() ? "<NULL>" : f.asString();
        }
        clientes[q.field(0).asString()] = valores;
    }
    return clientes;
}

// The customer codes in the order a plain read of the table meets them, which is the order a
// run writes them.
inline std::vector<std::string> ordemNatural(db::Connection& c) {
    db::Query q(c);
    q.setSql("Select CodCliente From Cliente");
    std::vector<std::string> codigos;
    for (q.open(); !q.eof(); q.next())
        codigos.push_back(q.field(0).asString());
    return codigos;
}

// A column as a run leaves it: cleaned, and a NULL ("<NULL>") kept.
inline std::string limpo(std::size_t coluna, const std::string& valor) {
    if (valor == "<NULL>")
        return valor;
    return cleanup::ColunasLimpas[coluna] == "Email" ? cleanup::RetiraCaracteresEmail(valor)
                                                     : cleanup::RetiraCaracteres(valor);
}

// The value on the report line that starts with the label ("Clientes alterados: "); empty
// when there is no such line.
inline std::string valorDaLinha(const std::string& relato, const std::string& rotulo) {
    const auto i = relato.find(rotulo);
    return i == std::string::npos
               ? std::string()
               : relato.substr(i + rotulo.size(), relato.find('\n', i) - i - rotulo.size());
}

// A customer added with its nine columns as given (an empty text is stored as NULL).
inline void insereCliente(db::Connection& c, const std::string& codigo,
                          const cleanup::ValoresCliente& valores) {
    db::Query q(c);
    q.setSql("Insert Into Cliente (CodCliente, Nome, NomeFantasia, Endereco, Bairro, EnderecoCob, BairroCob, "
             "EnderecoEnt, BairroEnt, Email) Values (:C, :V0, :V1, :V2, :V3, :V4, :V5, :V6, :V7, :V8)");
    q.param("C") = codigo;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        auto& p = q.param("V" + std::to_string(i));
        if (valores[i].empty())
            p.clear();
        else
            p = valores[i];
    }
    q.execute();
}

} // namespace limpezatest
