#include "integration/AtualizaFuncionalidades.h"

#include "base/ComContexto.h"
#include "db/Transacoes.h"
#include "db/TransactionScope.h"
#include "integration/CatalogoFuncionalidades.h"
#include "schema/Erro.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace integracao {
namespace {

// The statements are stored as the ERP's own consoles send them, blanks included.
constexpr const char* criaFuncionalidade =
    "CREATE TABLE FUNCIONALIDADEOFFLINE (       IDENTIFICADOR      INTEIRO NOT NULL,                        "
    "NOMEFUNCIONALIDADE VARCHAR40,                               INTEGRA            VARCHAR1);               "
    " "
    "           ";
constexpr const char* chaveFuncionalidade =
    "ALTER TABLE FUNCIONALIDADEOFFLINE ADD CONSTRAINT PK_FUNCIONALIDADEOFFLINE PRIMARY KEY (IDENTIFICADOR)";
constexpr const char* criaFuncionalidadeTabela =
    "CREATE TABLE FUNCIONALIDADETABELAOFFLINE (     IDENTIFICADOR      INTEIRO NOT NULL,                     "
    "    "
    "   NOMETABELA         VARCHAR50 NOT NULL);                     ";
constexpr const char* chaveFuncionalidadeTabela =
    "ALTER TABLE FUNCIONALIDADETABELAOFFLINE ADD CONSTRAINT "
    "PK_FUNCIONALIDADETABELAOFFLINE PRIMARY KEY (IDENTIFICADOR,NOMETABELA)";

constexpr const char* procuraFuncionalidade =
    "SELECT FUNCIONALIDADEOFFLINE.IDENTIFICADOR        FROM FUNCIONALIDADEOFFLINE                     WHERE "
    "FUNCIONALIDADEOFFLINE.IDENTIFICADOR = :PIDENTIFICADOR    AND FUNCIONALIDADEOFFLINE.NOMEFUNCIONALIDADE = "
    ":PNOMEFUNCIONALIDADE ";
constexpr const char* insereFuncionalidade = "Insert Into FUNCIONALIDADEOFFLINE                              "
                                             " (   IDENTIFICADOR,NOMEFUNCIONALIDADE,INTEGRA)  "
                                             "  VALUES (:PIDENTIFICADOR,:PNOMEFUNCIONALIDADE,:PINTEGRA)";
constexpr const char* renomeiaFuncionalidade = " Update Or Insert Into FUNCIONALIDADEOFFLINE                 "
                                               "   (IDENTIFICADOR,NOMEFUNCIONALIDADE,INTEGRA)     "
                                               "Values (:PIDENTIFICADOR, :PNOMEFUNCIONALIDADE,               "
                                               " :PINTEGRA) MATCHING (IDENTIFICADOR)        ";

constexpr const char* procuraFuncionalidadeTabela =
    "SELECT FUNCIONALIDADETABELAOFFLINE.IDENTIFICADOR        FROM FUNCIONALIDADETABELAOFFLINE                "
    "     "
    "WHERE FUNCIONALIDADETABELAOFFLINE.IDENTIFICADOR = :PIDENTIFICADOR    AND "
    "FUNCIONALIDADETABELAOFFLINE.NOMETABELA "
    "= :PNOMETABELA ";
constexpr const char* insereFuncionalidadeTabela = "Insert Into FUNCIONALIDADETABELAOFFLINE                  "
                                                   "          (   IDENTIFICADOR,          NOMETABELA )  "
                                                   "VALUES      ( :PIDENTIFICADOR,        :PNOMETABELA ) ";

// Whether the table has a primary key, whatever its name.
bool temChavePrimaria(db::Connection& conexao, const std::string& tabela) {
    db::Query consulta(conexao);
    consulta.setSql("SELECT COUNT(*) EXISTE FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = :TABELA "
                    "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
    consulta.param("TABELA") = tabela;
    consulta.open();
    return !consulta.eof() && consulta.field("EXISTE").asInt() > 0;
}

// Creates the table when missing, then its key when the table has none. The key is probed
// on its own because each statement commits separately: an opening interrupted between the
// two must not leave the table keyless for good. A key under another name (a table made by
// another tool) is the table's key all the same: a second one would be refused.
void criaTabela(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao, db::Query& query,
                const std::string& tabela, const char* criacao, const char* criacaoChave) {
    if (!rotinas.fbExisteObjeto(conexao, tabela, tabela, schema::tipo::tabela))
        rotinas.ExecutaComando(conexao, query, criacao);
    if (!temChavePrimaria(conexao, tabela))
        rotinas.ExecutaComando(conexao, query, criacaoChave);
}

// The (identifier, name) pairs of a catalog table, names as stored (the lookups compare
// them exactly too).
std::set<std::pair<int, std::string>> lePares(db::Connection& conexao, const char* sql) {
    std::set<std::pair<int, std::string>> pares;
    db::Query q(conexao);
    q.setSql(sql);
    for (q.open(); !q.eof(); q.next())
        if (!q.field(0).isNull() && !q.field(1).isNull())
            pares.emplace(static_cast<int>(q.field(0).asInt()), q.field(1).asString());
    return pares;
}

// Runs the lookup with the parameters already bound; true when it returns a row.
bool encontra(db::Query& query) {
    query.open();
    bool achou = !query.eof();
    query.close();
    return achou;
}

} // namespace

void IncluiFuncionalidade(db::Query& query, int identificador, std::string_view nome) {
    query.close();
    query.setSql(procuraFuncionalidade);
    query.param("PIDENTIFICADOR") = identificador;
    query.param("PNOMEFUNCIONALIDADE") = std::string(nome);
    if (encontra(query))
        return;

    query.clearSql();
    query.setSql(identificador == funcionalidadeRenomeada ? renomeiaFuncionalidade : insereFuncionalidade);
    query.param("PIDENTIFICADOR") = identificador;
    query.param("PNOMEFUNCIONALIDADE") = std::string(nome);
    query.param("PINTEGRA") = "N";
    query.execute();
}

void IncluiFuncionalidadeTabela(db::Query& query, int identificador, std::string_view tabela) {
    query.close();
    query.setSql(procuraFuncionalidadeTabela);
    query.param("PIDENTIFICADOR") = identificador;
    query.param("PNOMETABELA") = std::string(tabela);
    if (encontra(query))
        return;

    query.setSql(insereFuncionalidadeTabela);
    query.param("PIDENTIFICADOR") = identificador;
    query.param("PNOMETABELA") = std::string(tabela);
    query.execute();
}

void AtualizaFuncionalidades(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                             db::Query& query) {
    // A query of another connection would write outside the transaction rolled back below.
    if (&query.connection() != &conexao)
        throw std::logic_error("A consulta informada pertence a outra conexão.");

    criaTabela(rotinas, conexao, query, "FUNCIONALIDADEOFFLINE", criaFuncionalidade, chaveFuncionalidade);
    criaTabela(rotinas, conexao, query, "FUNCIONALIDADETABELAOFFLINE", criaFuncionalidadeTabela,
               chaveFuncionalidadeTabela);

    db::TransactionScope tx(conexao);
    base::comContexto<schema::Erro>("Erro ao incluir funcionalidade. Motivo.: ", [&] {
        try {
            // What is there is read once; only what is missing is looked up and written, each
            // entry by its own statements. A database already complete costs two reads, not
            // one lookup per entry.
            const auto areas =
                lePares(conexao, "SELECT IDENTIFICADOR, NOMEFUNCIONALIDADE FROM FUNCIONALIDADEOFFLINE");
            const auto tabelas =
                lePares(conexao, "SELECT IDENTIFICADOR, NOMETABELA FROM FUNCIONALIDADETABELAOFFLINE");
            for (const auto& area : funcionalidades())
                if (!areas.contains({area.identificador, std::string(area.nome)}))
                    IncluiFuncionalidade(query, area.identificador, area.nome);
            for (const auto& par : funcionalidadesTabelas())
                if (!tabelas.contains({par.identificador, std::string(par.tabela)}))
                    IncluiFuncionalidadeTabela(query, par.identificador, par.tabela);
            tx.commit();
        } catch (...) {
            query.close(); // its cursor would keep the transaction from ending
            throw;
        }
    });
}

} // namespace integracao
