/*
 * Answers one yes/no question about a database object through the schema toolkit's
 * TRotinasComunsConfiguracao probes. runProbe checks the kind, and the exact count of names that
 * follows it, against a table before touching the database, then builds the toolkit on the
 * connection and dispatches. Answers go through responde or the two richer helpers, which map the
 * result to exit 0 or 1. Any std::exception from the toolkit becomes its message on err and exit
 * 2, the same code as a malformed command line.
 */
#include "cli/ProbeCommand.h"

#include "integration/ConsultasTriggersIntegracao.h"

#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "schema/TextoSql.h"

#include <exception>
#include <map>

namespace cli {
namespace {

// Exit codes: yes, no, and usage error or failure.
constexpr int kSim = 0;
constexpr int kNao = 1;
constexpr int kErro = 2;

constexpr const char* kUso = "Uso: integweb probe table TABELA | field TABELA CAMPO | index TABELA INDICE | "
                             "trigger TABELA TRIGGER | generator GENERATOR | domain DOMINIO | key TABELA\n";

int responde(bool sim, std::ostream& out) {
    out << (sim ? "sim" : "não") << '\n';
    return sim ? kSim : kNao;
}

// A missing field answers "não"; an existing one prints "sim", then what fbTipoCampo gives for it,
// then " NOT NULL" when the second probe finds that constraint, all on one line.
int campo(schema::TRotinasComunsConfiguracao& rotinas, db::Connection& connection, const std::string& tabela,
          const std::string& nome, std::ostream& out) {
    if (!rotinas.fbExisteObjeto(connection, nome, tabela, schema::tipo::campo))
        return responde(false, out);
    out << "sim " << rotinas.fbTipoCampo(tabela, nome);
    if (rotinas.fbExisteObjeto(connection, nome, tabela, schema::tipo::campoNaoNulo))
        out << " NOT NULL";
    out << '\n';
    return kSim;
}

int chave(schema::TRotinasComunsConfiguracao& rotinas, db::Connection& connection, const std::string& tabela,
          std::ostream& out) {
    db::Query consulta(connection);
    integracao::PreparaConsultaChavePrimaria(consulta);
    schema::ChavePrimaria campos;
    // The lookup takes the name as stored; the command line may be in any case.
    rotinas.LeChavePrimaria(consulta, schema::maiusculas(tabela), campos);
    std::string lista;
    // Empty entries are skipped, so a table without a primary key yields an empty list and "não";
    // otherwise the fields print in the order LeChavePrimaria filled them, for example "ID, SEQ".
    for (const auto& c : campos)
        if (!c.empty())
            lista += (lista.empty() ? "" : ", ") + c;
    if (lista.empty())
        return responde(false, out);
    out << lista << '\n';
    return kSim;
}

} // namespace

int runProbe(db::Connection& connection, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    // Kind, and how many names follow it.
    static const std::map<std::string, std::size_t> aridade = {
        {"table", 1},     {"field", 2},  {"index", 2}, {"trigger", 2},
        {"generator", 1}, {"domain", 1}, {"key", 1}};
    // An empty command line or an unknown kind leaves tipo at end(); a known kind with the wrong
    // number of names, such as "field T", is refused as well.
    auto tipo = args.empty() ? aridade.end() : aridade.find(args[0]);
    if (tipo == aridade.end() || args.size() != tipo->second + 1) {
        err << kUso;
        return kErro;
    }
    const std::string& tipoPedido = tipo->first;
    // Every kind takes at least one name, so the size check guarantees args[1]; segundo stays
    // empty for the one-name kinds.
    const std::string& primeiro = args[1];
    const std::string segundo = args.size() > 2 ? args[2] : std::string();
    try {
        schema::TRotinasComunsConfiguracao rotinas(connection);
        namespace k = schema::tipo;
        // fbExisteObjeto takes the object name, then the table: a table is probed with an empty
        // name, and generators and domains with an empty table.
        if (tipoPedido == "table")
            return responde(rotinas.fbExisteObjeto(connection, "", primeiro, k::tabela), out);
        if (tipoPedido == "field")
            return campo(rotinas, connection, primeiro, segundo, out);
        if (tipoPedido == "index")
            return responde(rotinas.fbExisteObjeto(connection, segundo, primeiro, k::indice), out);
        if (tipoPedido == "trigger")
            return responde(rotinas.fbExisteObjeto(connection, segundo, primeiro, k::trigger), out);
        if (tipoPedido == "generator")
            return responde(rotinas.fbExisteObjeto(connection, primeiro, "", k::generator), out);
        if (tipoPedido == "domain")
            return responde(rotinas.fbExisteObjeto(connection, primeiro, "", k::dominio), out);
        // Only "key" reaches here, since the map admits no other kind.
        return chave(rotinas, connection, primeiro, out);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return kErro;
    }
}

} // namespace cli
