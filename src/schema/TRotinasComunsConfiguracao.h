#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "schema/ServerVariant.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace schema {

class RetratoMetadados;

// The kinds of object fbExisteObjeto asks about (callers pass the numbers).
namespace tipo {
constexpr int dominio = 0;
constexpr int tabela = 1;
constexpr int campo = 2;
constexpr int indice = 3;
constexpr int constraint = 4;
constexpr int trigger = 6; // a trigger of the table with flags 1
constexpr int generator = 7;
constexpr int campoNaoNulo = 8; // the field is declared NOT NULL
} // namespace tipo

// The fields of a primary key, one per key value a change-log row can hold.
using ChavePrimaria = std::array<std::string, 10>;

// The schema toolkit: probes of the system tables and idempotent structure updaters.
// Every routine asks first and changes only what is missing or different, commits its
// own work step by step under transaction id 1, and raises schema::Erro with a text that
// names the routine, the table and the object. A failure inside a probe passes through
// as the database layer's error. After a failure no transaction is left open: the failed
// step is rolled back, and fbAtualizaDados has put change capture back on.
//
// Keeps no state between calls, except the snapshot a long run lends it (SessaoRetrato). Names are plain
// upper-case identifiers written into the statements unchanged; nullability is "NOT NULL" (any letter case)
// or empty.
class TRotinasComunsConfiguracao {
public:
    // cnQuorvan is the main connection, which fbTipoCampo and fbCamposIndice always read.
    // The server variant follows the engine of each connection a routine is given.
    explicit TRotinasComunsConfiguracao(db::Connection& cnQuorvan);
    // Forces one server variant whatever the engine reports.
    TRotinasComunsConfiguracao(db::Connection& cnQuorvan, ServerVariant variante);

    ServerVariant variante(db::Connection& conexao) const;

    // Probes.
    bool fbExisteObjeto(db::Connection& conexao, const std::string& nome, const std::string& tabela,
                        int tipoObjeto) const;
    std::string fbTipoCampo(const std::string& tabela, const std::string& campo) const;
    bool fbCamposIndice(const std::string& indice, const std::string& campos) const;
    // consultaChave: the caller's key lookup with parameter TABELA and column RDB$FIELD_NAME.
    // A key of more than ten fields is refused and leaves every slot empty.
    void LeChavePrimaria(db::Query& consultaChave, const std::string& tabela,
                         ChavePrimaria& camposChave) const;

    // Statement runners.
    void ExecutaComando(db::Connection& conexao, db::Query& query, const std::string& comando) const;
    void ExecutaScript(db::Connection& conexao, const std::string& script) const;

    // Structure updaters. The query is the caller's reusable statement on the connection.
    bool fbAtualizaEstruturaTabela(db::Connection& conexao, db::Query& query, const std::string& tabela,
                                   const std::string& campo, const std::string& dominio,
                                   const std::string& nulidade) const;
    bool fbAtualizaEstruturaCampo(db::Connection& conexao, db::Query& query, const std::string& tabela,
                                  const std::string& campo, const std::string& dominio,
                                  const std::string& nulidade, const std::string& padrao) const;
    bool fbAtualizaNulidadeCampo(db::Connection& conexao, const std::string& tabela, const std::string& campo,
                                 const std::string& nulidade) const;
    bool fbAtualizaGenerator(db::Connection& conexao, db::Query& query, const std::string& generator,
                             std::int32_t valorInicial) const;
    bool fbDefineValorGenerator(db::Connection& conexao, db::Query& query, const std::string& generator,
                                std::int32_t valor) const;
    // tipoConstraint "PK" creates or replaces a primary key; anything else creates a foreign key.
    bool fbAtualizaEstruturaConstraint(db::Connection& conexao, db::Query& query,
                                       const std::string& tipoConstraint, const std::string& constraint,
                                       const std::string& campos, const std::string& tabela,
                                       const std::string& camposReferencia,
                                       const std::string& tabelaReferencia) const;
    // True when the index was created; an existing index is never compared.
    bool fbAtualizaEstruturaIndex(db::Connection& conexao, const std::string& indice,
                                  const std::string& tabela, const std::string& campos, bool unico) const;
    void PExcluirIndex(db::Connection& conexao, const std::string& indice) const;

    // Triggers and data.
    void AtivaDesativaTriggers(db::Connection& conexao, bool ativar, const std::string& tabela) const;
    void CriaTriggerGenerator(db::Connection& conexao, const std::string& tabela, const std::string& campo,
                              const std::string& generator) const;
    // acao "A" updates (campos: SET list), "I" inserts (campos: column list; condicao: values
    // or a query beginning with "SELECT"), anything else deletes; condicao may be empty.
    bool fbAtualizaDados(db::Connection& conexao, db::Query& query, const std::string& acao,
                         const std::string& tabela, const std::string& campos,
                         const std::string& condicao) const;
    // Sets PARATLM.INTEGGERAL in the open transaction; nothing when the column is missing.
    void DefineIntegGeral(db::Connection& conexao, int valor) const;
    // Runs trabalho (statements of acao "A", "I" or "E" on tabela) in one transaction of its
    // own as fbAtualizaDados runs its statement: out of the change log, the ERP's update
    // triggers off around an update. A failure of the work or its commit changes nothing and
    // is raised as Erro(contextoErro + its text); a held row ends the wait after the
    // connection's lock timeout with the text of db::TabelaEmUso.
    void AtualizaSemCaptura(db::Connection& conexao, const std::string& tabela, const std::string& acao,
                            const std::string& contextoErro, const std::function<void()>& trabalho) const;

    // While set (SessaoRetrato), the probes on the snapshot's connection answer from it.
    void usaRetrato(RetratoMetadados* retrato) const { retrato_ = retrato; }

private:
    // PARATLM.INTEGGERAL as the toolkit found it before suspending capture: 0, or NULL (also
    // when PARATLM has no row). It goes back to what it was.
    struct CapturaEncontrada {
        bool nula = false;
    };
    // What a data update of a table meets: the ERP triggers to switch off around it, and
    // whether a trigger left on may reach the change log.
    struct TriggersDoPreenchimento {
        std::vector<std::string> desligar;
        bool suspenderCaptura = false;
    };
    std::optional<CapturaEncontrada> suspendeCaptura(db::Connection& conexao) const;
    void restabeleceCaptura(db::Connection& conexao, const CapturaEncontrada& encontrada) const;
    std::vector<std::string> triggersDaTabela(db::Connection& conexao, const std::string& tabela) const;
    TriggersDoPreenchimento triggersDoPreenchimento(db::Connection& conexao, const std::string& tabela,
                                                    const std::string& acao) const;
    void alternaTriggers(db::Connection& conexao, bool ativar, const std::string& tabela,
                         const std::vector<std::string>& nomes) const;
    void alternaTriggersEmTransacaoPropria(db::Connection& conexao, bool ativar, const std::string& tabela,
                                           const std::vector<std::string>& nomes) const;
    void preencheNulos(db::Connection& conexao, db::Query& query, const std::string& tabela,
                       const std::string& campo, const std::string& padrao) const;

    RetratoMetadados* retratoDe(const db::Connection& conexao) const;

    db::Connection& cnQuorvan_;
    std::optional<ServerVariant> variante_;
    mutable RetratoMetadados* retrato_ = nullptr;
};

} // namespace schema
