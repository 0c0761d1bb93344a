// The metadata probes of TRotinasComunsConfiguracao: questions to the system tables,
// answered from a statement run at that moment, or from the snapshot a long run lends.

#include "schema/Erro.h"
#include "schema/RetratoMetadados.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "schema/TextoSql.h"

#include <vector>

namespace schema {
namespace {

// Values written into the statement text: upper case, single-quoted.
std::string literal(const std::string& nome) {
    // Used where parameter checking is switched off, so the names are spliced into the statement
    // text as literals.
    return db::quote(maiusculas(nome));
}

} // namespace

RetratoMetadados* TRotinasComunsConfiguracao::retratoDe(const db::Connection& conexao) const {
    // The snapshot answers only for the connection it was taken on, compared by address; with no
    // snapshot or another connection, each probe falls back to a live query.
    return retrato_ && &retrato_->conexao() == &conexao ? retrato_ : nullptr;
}

bool TRotinasComunsConfiguracao::fbExisteObjeto(db::Connection& conexao, const std::string& nome,
                                                const std::string& tabela, int tipoObjeto) const {
    // Names are upper-cased once for every snapshot lookup, matching what the live queries bind.
    if (auto* r = retratoDe(conexao)) {
        const auto n = maiusculas(nome);
        const auto t = maiusculas(tabela);
        switch (tipoObjeto) {
        case tipo::dominio:
            // The snapshot may leave a domain unanswered; an empty answer breaks out to the live
            // query below instead of returning false.
            if (auto existe = r->existeDominio(n))
                return *existe;
            break;
        case tipo::tabela:
            return r->existeTabela(t);
        case tipo::campo:
            return r->existeCampo(t, n);
        case tipo::indice:
            return r->existeIndice(n, t);
        case tipo::constraint:
            return r->existeConstraint(n, t);
        case tipo::trigger:
            return r->existeTrigger(n, t);
        case tipo::generator:
            return r->existeGenerator(n);
        case tipo::campoNaoNulo:
            return r->campoNaoNulo(t, n);
        // An unknown kind falls through to the live switch, which raises Erro for it.
        default:
            break;
        }
    }
    db::Query query(conexao);
    switch (tipoObjeto) {
    case tipo::dominio:
        query.setSql("SELECT COUNT(*) EXISTE FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :VERIFICACAO");
        query.param("VERIFICACAO") = maiusculas(nome);
        break;
    case tipo::tabela:
        // Existence is a count of field rows, so a relation that has no row in RDB$RELATION_FIELDS
        // reads as missing.
        query.setSql(
            "SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :VERIFICATABELA ");
        query.param("VERIFICATABELA") = maiusculas(tabela);
        break;
    case tipo::campo:
        query.addLine(
            "SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = :VERIFICACAMPO ");
        query.addLine("AND RDB$RELATION_NAME = :VERIFICATABELA ");
        query.param("VERIFICACAMPO") = maiusculas(nome);
        query.param("VERIFICATABELA") = maiusculas(tabela);
        break;
    case tipo::indice:
        query.addLine("SELECT COUNT(*) EXISTE FROM RDB$INDICES WHERE RDB$INDEX_NAME = :VERIFICAINDEX ");
        query.addLine("AND RDB$RELATION_NAME = :VERIFICATABELA");
        query.param("VERIFICAINDEX") = maiusculas(nome);
        query.param("VERIFICATABELA") = maiusculas(tabela);
        break;
    case tipo::constraint:
        query.addLine("SELECT COUNT(*) EXISTE FROM RDB$RELATION_CONSTRAINTS ");
        query.addLine(
            "WHERE RDB$CONSTRAINT_NAME = :VERIFICACONSTRAINT AND RDB$RELATION_NAME = :VERIFICATABELA");
        query.param("VERIFICACONSTRAINT") = maiusculas(nome);
        query.param("VERIFICATABELA") = maiusculas(tabela);
        break;
    case tipo::trigger:
        // Parameter checking is off and the names are spliced in as literals; only triggers with
        // Rdb$Flags = 1 count.
        query.setParamCheck(false);
        query.setSql("Select Count(*) As Existe                From Rdb$Triggers                        "
                     "Where Rdb$Trigger_name = " +
                     literal(nome) + "  And Rdb$Relation_name = " + literal(tabela) +
                     "  And Rdb$Flags = 1       ");
        break;
    case tipo::generator:
        query.setSql("Select Count(*) Existe From RDB$Generators Where RDB$Generator_Name = :Verificacao");
        query.param("Verificacao") = maiusculas(nome);
        break;
    case tipo::campoNaoNulo:
        // Selects the flag itself instead of a count: no row means the field is missing.
        query.setParamCheck(false);
        query.setSql("SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = " + literal(nome) +
                     "  AND RDB$RELATION_NAME = " + literal(tabela));
        break;
    default:
        // No constant has the value 5, so a caller passing 5 (or any number outside the tipo list)
        // ends up here.
        throw Erro("fbExisteObjeto - Exceção: tipo de objeto desconhecido " + std::to_string(tipoObjeto));
    }
    query.open();
    if (tipoObjeto == tipo::campoNaoNulo)
        return !query.eof() && !query.field("RDB$NULL_FLAG").isNull();
    return !query.eof() && query.field("EXISTE").asInt() > 0;
}

std::string TRotinasComunsConfiguracao::fbTipoCampo(const std::string& tabela,
                                                    const std::string& campo) const {
    // Always reads the main connection, whatever connection the caller uses elsewhere; a missing
    // field gives an empty string.
    if (auto* r = retratoDe(cnQuorvan_))
        return r->dominioCampo(maiusculas(tabela), maiusculas(campo));
    db::Query query(cnQuorvan_);
    query.addLine("SELECT RDB$FIELD_SOURCE TIPO ");
    query.addLine("FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :VERIFICATABELA ");
    query.addLine("AND RDB$FIELD_NAME = :VERIFICACAMPO");
    query.param("VERIFICATABELA") = maiusculas(tabela);
    query.param("VERIFICACAMPO") = maiusculas(campo);
    query.open();
    return query.eof() ? std::string() : apara(query.field("TIPO").asString());
}

// Compares the index's fields, in position order and joined by commas, with the requested list.
// Index on CODIGO then FILIAL: "codigo, filial" becomes "CODIGO,FILIAL" and matches, while
// "FILIAL,CODIGO" does not, because order counts.
bool TRotinasComunsConfiguracao::fbCamposIndice(const std::string& indice, const std::string& campos) const {
    std::string doIndice;
    if (auto* r = retratoDe(cnQuorvan_)) {
        doIndice = r->camposIndice(maiusculas(indice));
    } else {
        db::Query query(cnQuorvan_);
        query.setParamCheck(false);
        query.setSql(
            " SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS     WHERE RDB$INDEX_SEGMENTS.RDB$INDEX_NAME = " +
            literal(indice) + " ORDER BY RDB$INDEX_SEGMENTS.RDB$FIELD_POSITION   ");
        for (query.open(); !query.eof(); query.next()) {
            // Commas go only between names, so a one-field index gives just "CODIGO", and an index
            // with no segments gives the empty string.
            if (!doIndice.empty())
                doIndice += ',';
            doIndice += apara(query.field("RDB$FIELD_NAME").asString());
        }
    }
    std::string pedidos;
    // Only spaces are removed from the request; tabs or other characters stay in and make the
    // comparison fail.
    for (char c : maiusculas(campos))
        if (c != ' ')
            pedidos += c;
    return doIndice == pedidos;
}

void TRotinasComunsConfiguracao::LeChavePrimaria(db::Query& consultaChave, const std::string& tabela,
                                                 ChavePrimaria& camposChave) const {
    // Every slot is emptied first, so a refused key leaves all ten empty, and a short key leaves
    // the trailing slots empty.
    for (auto& campo : camposChave)
        campo.clear();
    // Closed before the parameter changes so that open runs the lookup again for this table.
    consultaChave.close();
    consultaChave.param("TABELA") = tabela; // as given: the caller's statement decides the case
    consultaChave.open();
    std::vector<std::string> lidos;
    for (; !consultaChave.eof(); consultaChave.next())
        lidos.push_back(apara(consultaChave.field("RDB$FIELD_NAME").asString()));
    consultaChave.close();
    // A change-log row holds ten key values: a longer key cannot be recorded, and half of
    // it would identify the wrong rows.
    if (lidos.size() > camposChave.size())
        throw Erro("LeChavePrimaria TAB:" + tabela + " - Exceção: a chave primária tem " +
                   std::to_string(lidos.size()) + " campos; o máximo é " +
                   std::to_string(camposChave.size()));
    // A 3-field key fills slots 0 to 2, and slots 3 to 9 stay empty from the clearing above.
    std::copy(lidos.begin(), lidos.end(), camposChave.begin());
}

} // namespace schema
