#include "integration/MontaTriggersIntegracao.h"

#include <stdexcept>
#include <string_view>

namespace integracao {
namespace {

// A line of a trigger body with its exact leading and trailing blanks.
std::string peca(int antes, std::string_view texto, int depois) {
    return std::string(antes, ' ') + std::string(texto) + std::string(depois, ' ');
}

// Call heads; each but the MVGERAL old-key head ends with the quote that opens the table name.
const std::string cabecaI = peca(4, R"(EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("I", ")", 0);
const std::string cabecaA = peca(4, R"(EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("A", ")", 0);
const std::string cabecaE = peca(4, R"(EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", ")", 0);
const std::string cabecaInternaA = peca(7, R"(EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("A", ")", 0);
const std::string cabecaPedidoE = peca(10, R"(EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", ")", 0);
const std::string cabecaMvGeralE = peca(10, R"(EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL("E", "MVGERAL",)", 1);

// Rows whose marker is "%" were written by the integration itself and are not reported
// back. A NULL marker is an ordinary row: COALESCE keeps a comparison with NULL, which is
// never true, from silently dropping its changes (FLAGINTEGRACAO is added without a
// default, so every existing order row starts NULL).
const std::string condicaoMvGeral =
    peca(4, R"(IF ((COALESCE(OLD.TURNO, "") <> "%") AND (COALESCE(NEW.TURNO, "") <> "%")) THEN)", 1);
const std::string inicioBlocoMvGeral = peca(7, "BEGIN", 44);
// CODIGOAGENTE and CODCLIENTE belong to the key: a change of them moves the row, so the
// old key is reported as removed.
const std::string testeAgente = peca(7, "IF (OLD.CODIGOAGENTE <> NEW.CODIGOAGENTE) THEN", 3);
const std::string condicaoPedido = peca(
    4, R"(IF ((COALESCE(OLD.FLAGINTEGRACAO, "") <> "%") AND (COALESCE(NEW.FLAGINTEGRACAO, "") <> "%")) THEN)",
    0);
const std::string inicioBlocoPedido = peca(7, "BEGIN", 45);
const std::string testeCliente = peca(7, "IF ( OLD.CODCLIENTE <> NEW.CODCLIENTE ) THEN", 6);
const std::string fimBloco = peca(4, "END", 49);

constexpr char cr = '\r';

// The ten values of a call: the prefixed key field where the key has one, "" elsewhere.
std::string valores(const schema::ChavePrimaria& campos, std::string_view prefixo) {
    std::string lista;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        if (i > 0)
            lista += ", ";
        lista += campos[i].empty() ? std::string("\"\"") : std::string(prefixo) + campos[i];
    }
    return lista;
}

std::string chamada(const std::string& cabeca, const std::string& tabela, const std::string& lista) {
    return cabeca + tabela + "\", " + lista + "); ";
}

std::string cabecalho(const std::string& tabela, std::string_view sufixo, std::string_view evento) {
    return "CREATE TRIGGER " + tabela + std::string(sufixo) + " FOR " + tabela + cr + "ACTIVE AFTER " +
           std::string(evento) + " POSITION 0" + cr + "AS" + cr + "BEGIN" + cr;
}

bool ehPedido(const std::string& tabela) {
    return tabela == "PEDIDOC" || tabela == "PEDIDOI" || tabela == "PEDIDOCCOMPL" || tabela == "PEDIDOICOMPL";
}

std::string corpoAlteracao(const std::string& tabela, const std::string& novos, const std::string& antigos) {
    if (tabela == "MVGERAL")
        return condicaoMvGeral + cr + inicioBlocoMvGeral + cr + testeAgente + cr + cabecaMvGeralE + antigos +
               "); " + cr + chamada(cabecaInternaA, tabela, novos) + cr + fimBloco;
    if (ehPedido(tabela))
        return condicaoPedido + cr + inicioBlocoPedido + cr + testeCliente + cr +
               chamada(cabecaPedidoE, tabela, antigos) + cr + chamada(cabecaInternaA, tabela, novos) + cr +
               fimBloco;
    // OCITENS: every update travels as the removal of the old key and the insertion of the new.
    if (tabela == "OCITENS")
        return chamada(cabecaE, tabela, antigos) + cr + chamada(cabecaI, tabela, novos);
    return chamada(cabecaA, tabela, novos);
}

} // namespace

TextosTriggersIntegracao MontaTriggersIntegracao(const std::string& tabela,
                                                 const schema::ChavePrimaria& campos) {
    if (campos.front().empty())
        throw std::invalid_argument("MontaTriggersIntegracao: a tabela " + tabela +
                                    " não tem chave primária");
    const auto novos = valores(campos, "NEW.");
    const auto antigos = valores(campos, "OLD.");
    return {
        cabecalho(tabela, "_INC", "INSERT") + chamada(cabecaI, tabela, novos) + cr + "END",
        cabecalho(tabela, "_ALT", "UPDATE") + corpoAlteracao(tabela, novos, antigos) + cr + "END",
        cabecalho(tabela, "_EXC", "DELETE") + chamada(cabecaE, tabela, antigos) + cr + "END",
    };
}

} // namespace integracao
