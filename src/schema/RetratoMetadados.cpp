/*
 * Caches answers from the system tables for one connection, in three parts (structure, triggers,
 * generators) whose staleness is kept as bits in obsoletas_, plus a set of single tables to
 * reread. The connection's observer feeds each statement text to observa, which sets bits or names
 * tables; each public question calls garante for its part, which rereads only what is stale, then
 * answers from the maps. All parts start stale, so the first question reads them. SessaoRetrato
 * hands a snapshot to the toolkit routines for its lifetime and takes it back before the snapshot
 * dies.
 */
#include "schema/RetratoMetadados.h"

#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "schema/TextoSql.h"

#include <cctype>
#include <sstream>

namespace schema {
namespace {

// The statement's words, upper case, up to `quantas`.
std::vector<std::string> primeirasPalavras(const std::string& sql, std::size_t quantas) {
    std::vector<std::string> palavras;
    std::istringstream in(maiusculas(sql));
    // Splitting is on whitespace, so punctuation stays attached: "CREATE TABLE T(A INT)" yields
    // CREATE, TABLE, T(A, INT.
    for (std::string p; palavras.size() < quantas && in >> p;)
        palavras.push_back(p);
    return palavras;
}

// Runs one fixed statement that takes no parameters and calls f once per row, in the order the
// server returns them.
template <class Funcao> void paraCada(db::Connection& c, const char* sql, Funcao&& f) {
    db::Query q(c);
    q.setParamCheck(false);
    q.setSql(sql);
    for (q.open(); !q.eof(); q.next())
        f(q);
}

// NULL reads as an empty string, which callers treat as no value: an index segment with no field
// is skipped.
std::string texto(db::Query& q, int i) {
    return q.field(i).isNull() ? std::string() : apara(q.field(i).asString());
}

} // namespace

// The observer lambda captures this, so the snapshot must stay where it is while registered:
// copying is deleted and the destructor unregisters it by the id kept in observador_.
RetratoMetadados::RetratoMetadados(db::Connection& conexao)
    : conexao_(conexao),
      observador_(conexao.addObserver([this](const db::StatementEvent& e) { observa(e.sql); })) {}

RetratoMetadados::~RetratoMetadados() {
    conexao_.removeObserver(observador_);
}

// Reads and writes of rows leave the structure as it is; statements on triggers only touch
// triggers; anything else that may change the structure makes all of it stale.
void RetratoMetadados::observa(const std::string& sql) {
    // Only the first five words are kept, and every test below works on that prefix.
    const auto p = primeirasPalavras(sql, 5);
    if (p.empty())
        return;
    const auto& verbo = p[0];
    // Reads and writes of rows leave every cached part valid.
    if (verbo == "SELECT" || verbo == "INSERT" || verbo == "DELETE" || verbo == "WITH")
        return;
    // An UPDATE of a table named RDB$... writes a system table directly, so nothing cached holds;
    // an UPDATE of any other table, e.g. UPDATE CLIENTE SET ..., is ignored, while a bare UPDATE
    // also marks everything.
    if (verbo == "UPDATE") {
        if (p.size() > 1 && !p[1].starts_with("RDB$"))
            return;
        obsoletas_ = tudo;
        return;
    }
    if (verbo == "SET" && p.size() > 1 && p[1] == "GENERATOR")
        return; // a value, not an object
    // True when the word appears anywhere after the verb among the kept words, so CREATE OR ALTER
    // TRIGGER X is caught as well as CREATE TRIGGER X.
    auto fala = [&](const char* palavra) {
        for (std::size_t i = 1; i < p.size(); ++i)
            if (p[i] == palavra)
                return true;
        return false;
    };
    // Tested before the table and index cases, so CREATE TRIGGER T_AI FOR CLIENTE marks only the
    // triggers and leaves CLIENTE's fields cached.
    if ((verbo == "CREATE" || verbo == "ALTER" || verbo == "DROP" || verbo == "RECREATE") &&
        fala("TRIGGER")) {
        obsoletas_ |= triggers;
        return;
    }
    if ((verbo == "CREATE" || verbo == "ALTER" || verbo == "RECREATE") && fala("PROCEDURE"))
        return; // no probe answers about procedures
    // Only creating or dropping one changes the list of generators; SET GENERATOR returned
    // earlier.
    if ((verbo == "CREATE" || verbo == "DROP") && (fala("GENERATOR") || fala("SEQUENCE"))) {
        obsoletas_ |= generators;
        return;
    }
    // Changes of one table or one of its indices: only that table is read again.
    auto nome = [](std::string n) { return n.substr(0, n.find('(')); };
    // The third word is the table, e.g. ALTER TABLE CLIENTE ADD X INTEGER marks only CLIENTE.
    if ((verbo == "ALTER" || verbo == "CREATE" || verbo == "RECREATE" || verbo == "DROP") && p.size() > 2 &&
        p[1] == "TABLE") {
        marcaTabela(nome(p[2]));
        return;
    }
    if (verbo == "CREATE" && fala("INDEX")) {
        // The table follows ON: in CREATE INDEX IX ON T(A) the ON is the fourth word and T is
        // marked. The search stops before the last kept word, so when ON is the fifth word (CREATE
        // UNIQUE INDEX IX ON ...) no table is found and the statement falls through to marking
        // everything.
        for (std::size_t i = 1; i + 1 < p.size(); ++i)
            if (p[i] == "ON") {
                marcaTabela(nome(p[i + 1]));
                return;
            }
    }
    if ((verbo == "ALTER" || verbo == "DROP") && p.size() > 2 && p[1] == "INDEX") {
        // The owning table is known only from the cached index list, used only while the structure
        // is not stale; an unknown index, or a stale list, falls through to marking everything.
        if (const auto it = indices_.find(p[2]); it != indices_.end() && !(obsoletas_ & estrutura)) {
            marcaTabela(it->second.first);
            return;
        }
    }
    // Anything not recognised above may change any part.
    obsoletas_ = tudo;
}

void RetratoMetadados::marcaTabela(const std::string& tabela) {
    // An empty name cannot be reread by itself, so it widens to everything.
    if (tabela.empty())
        obsoletas_ = tudo;
    else
        tabelasObsoletas_.insert(tabela);
}

void RetratoMetadados::garante(Parte parte) {
    // Single-table rereads only patch an otherwise valid structure; when the whole structure is
    // stale they are skipped, and leEstrutura drops them.
    if (parte == estrutura && !(obsoletas_ & estrutura) && !tabelasObsoletas_.empty()) {
        const auto tabelas = std::move(tabelasObsoletas_);
        // The moved-from set is cleared because its state after the move is unspecified; the loop
        // walks the moved-out copy.
        tabelasObsoletas_.clear();
        for (const auto& t : tabelas)
            releTabela(t);
    }
    if (!(obsoletas_ & parte))
        return;
    // Stale first: a statement sent while reading marks it again.
    obsoletas_ &= ~parte;
    switch (parte) {
    case estrutura:
        leEstrutura();
        break;
    case triggers:
        triggers_.clear();
        // Held as (name, table) pairs, so existeTrigger needs the right table as well as the right
        // name.
        paraCada(conexao_, "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME FROM RDB$TRIGGERS WHERE RDB$FLAGS = 1",
                 [&](db::Query& q) { triggers_.emplace(texto(q, 0), texto(q, 1)); });
        break;
    case generators:
        generators_.clear();
        paraCada(conexao_, "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS",
                 [&](db::Query& q) { generators_.insert(texto(q, 0)); });
        break;
    default:
        break;
    }
}

void RetratoMetadados::releTabela(const std::string& tabela) {
    // Everything that belonged to the table goes first, so a dropped table, index or constraint
    // leaves no entry once the queries below find nothing.
    std::erase_if(campos_, [&](const auto& c) { return c.first.first == tabela; });
    std::erase_if(indices_, [&](const auto& i) { return i.second.first == tabela; });
    std::erase_if(constraints_, [&](const auto& c) { return c.second == tabela; });
    tabelas_.erase(tabela);
    auto le = [&](const std::string& sql, auto&& f) {
        db::Query q(conexao_);
        q.setSql(sql);
        q.param("TABELA") = tabela;
        for (q.open(); !q.eof(); q.next())
            f(q);
    };
    le("SELECT RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$FIELD_SOURCE, RDB$NULL_FLAG FROM RDB$RELATION_FIELDS "
       "WHERE RDB$RELATION_NAME = :TABELA",
       [&](db::Query& q) {
           // The table is recorded only through its field rows, so a table left with no fields
           // reads as missing, as in leEstrutura.
           tabelas_.insert(tabela);
           campos_[{tabela, texto(q, 1)}] = {texto(q, 2), !q.field(3).isNull()};
       });
    le("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, S.RDB$FIELD_NAME FROM RDB$INDICES I "
       "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = "
       ":TABELA "
       "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION",
       [&](db::Query& q) {
           // The LEFT JOIN keeps an index with no segment rows, its field list left empty;
           // segments arrive in position order, so fields A then B give "A,B".
           auto& [dona, lista] = indices_[texto(q, 0)];
           dona = tabela;
           if (const auto campo = texto(q, 2); !campo.empty())
               lista += (lista.empty() ? "" : ",") + campo;
       });
    le("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = :TABELA",
       [&](db::Query& q) { constraints_.emplace(texto(q, 0), tabela); });
}

void RetratoMetadados::leEstrutura() {
    // A full read covers every table waiting for its own reread.
    tabelasObsoletas_.clear();
    campos_.clear();
    tabelas_.clear();
    // Domains are read only here; releTabela never touches them.
    dominios_.clear();
    indices_.clear();
    constraints_.clear();
    paraCada(
        conexao_,
        "SELECT RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$FIELD_SOURCE, RDB$NULL_FLAG FROM RDB$RELATION_FIELDS",
        [&](db::Query& q) {
            auto tabela = texto(q, 0);
            tabelas_.insert(tabela);
            campos_[{std::move(tabela), texto(q, 1)}] = {texto(q, 2), !q.field(3).isNull()};
        });
    // The server's own domains (RDB$...) are many and never asked for: left to the server.
    paraCada(conexao_, "SELECT RDB$FIELD_NAME FROM RDB$FIELDS WHERE RDB$FIELD_NAME NOT STARTING WITH 'RDB$'",
             [&](db::Query& q) { dominios_.insert(texto(q, 0)); });
    paraCada(conexao_,
             "SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, S.RDB$FIELD_NAME FROM RDB$INDICES I "
             "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
             "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION",
             [&](db::Query& q) {
                 // One row per index segment, or a single row with a NULL field for an index
                 // without segments: the owner is rewritten on each row and each field appended.
                 auto& [tabela, lista] = indices_[texto(q, 0)];
                 tabela = texto(q, 1);
                 if (const auto campo = texto(q, 2); !campo.empty())
                     lista += (lista.empty() ? "" : ",") + campo;
             });
    paraCada(conexao_, "SELECT RDB$CONSTRAINT_NAME, RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS",
             [&](db::Query& q) { constraints_.emplace(texto(q, 0), texto(q, 1)); });
}

std::optional<bool> RetratoMetadados::existeDominio(const std::string& nome) {
    // Checked before garante, so a question about a server domain reads nothing.
    if (nome.starts_with("RDB$"))
        return std::nullopt;
    garante(estrutura);
    return dominios_.contains(nome);
}

bool RetratoMetadados::existeTabela(const std::string& tabela) {
    garante(estrutura);
    return tabelas_.contains(tabela);
}

bool RetratoMetadados::existeCampo(const std::string& tabela, const std::string& campo) {
    garante(estrutura);
    return campos_.contains({tabela, campo});
}

// An unknown field gives an empty domain rather than an error.
std::string RetratoMetadados::dominioCampo(const std::string& tabela, const std::string& campo) {
    garante(estrutura);
    const auto it = campos_.find({tabela, campo});
    return it == campos_.end() ? std::string() : it->second.dominio;
}

// Any non-NULL RDB$NULL_FLAG was stored as naoNulo; an unknown field reads as nullable.
bool RetratoMetadados::campoNaoNulo(const std::string& tabela, const std::string& campo) {
    garante(estrutura);
    const auto it = campos_.find({tabela, campo});
    return it != campos_.end() && it->second.naoNulo;
}

// An index known under another table answers false.
bool RetratoMetadados::existeIndice(const std::string& indice, const std::string& tabela) {
    garante(estrutura);
    const auto it = indices_.find(indice);
    return it != indices_.end() && it->second.first == tabela;
}

// Empty both for an unknown index and for one without segments.
std::string RetratoMetadados::camposIndice(const std::string& indice) {
    garante(estrutura);
    const auto it = indices_.find(indice);
    return it == indices_.end() ? std::string() : it->second.second;
}

bool RetratoMetadados::existeConstraint(const std::string& constraint, const std::string& tabela) {
    garante(estrutura);
    return constraints_.contains({constraint, tabela});
}

bool RetratoMetadados::existeTrigger(const std::string& trigger, const std::string& tabela) {
    garante(triggers);
    return triggers_.contains({trigger, tabela});
}

bool RetratoMetadados::existeGenerator(const std::string& generator) {
    garante(generators);
    return generators_.contains(generator);
}

// retrato_ is fully built before usaRetrato runs, since members are initialised before the
// constructor body.
SessaoRetrato::SessaoRetrato(const TRotinasComunsConfiguracao& rotinas, db::Connection& conexao)
    : rotinas_(rotinas), retrato_(conexao) {
    rotinas_.usaRetrato(&retrato_);
}

// Runs before retrato_ is destroyed, so the routines never keep a pointer to a dead snapshot.
SessaoRetrato::~SessaoRetrato() {
    rotinas_.usaRetrato(nullptr);
}

} // namespace schema
