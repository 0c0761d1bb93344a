/*
 * Turns the TabelasIntegracao descriptions into toolkit calls, copying each string_view field into
 * the std::string the toolkit takes.
 */
#include "integration/GaranteEstrutura.h"

#include <string>

namespace integracao {

void GaranteColuna(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                   db::Query& query, const Tabela& tabela, const Coluna& coluna) {
    // naoNulo becomes the literal "NOT NULL" or an empty string, and padrao goes through as given,
    // so an empty padrao passes an empty default.
    rotinas.fbAtualizaEstruturaCampo(conexao, query, std::string(tabela.nome), std::string(coluna.nome),
                                     std::string(coluna.dominio), coluna.naoNulo ? "NOT NULL" : "",
                                     std::string(coluna.padrao));
}

void GaranteChavePrimaria(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                          db::Query& query, const Tabela& tabela, std::string_view campos) {
    const auto& chave = tabela.chavePrimaria;
    // An empty campos, the default, selects the fields recorded in the table's key description;
    // the kind is always "PK" and the last two arguments stay empty.
    rotinas.fbAtualizaEstruturaConstraint(conexao, query, "PK", std::string(chave.nome),
                                          std::string(campos.empty() ? chave.campos : campos),
                                          std::string(tabela.nome), "", "");
}

void GaranteIndice(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                   const Tabela& tabela, const Indice& indice) {
    rotinas.fbAtualizaEstruturaIndex(conexao, std::string(indice.nome), std::string(tabela.nome),
                                     std::string(indice.campos), false);
}

} // namespace integracao
