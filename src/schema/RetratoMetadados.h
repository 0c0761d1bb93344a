#pragma once

#include "db/Connection.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace schema {

// What the toolkit's probes ask of the system tables, read in a few statements and kept
// while a long run (the opening upgrade) asks again and again. Every statement the
// connection sends is watched: one that may change the structure marks what it can change
// as stale, and the next question about it reads that part again. Names are upper case, as
// the system tables hold them.
class RetratoMetadados {
public:
    explicit RetratoMetadados(db::Connection& conexao);
    ~RetratoMetadados();
    RetratoMetadados(const RetratoMetadados&) = delete;
    RetratoMetadados& operator=(const RetratoMetadados&) = delete;

    db::Connection& conexao() const { return conexao_; }

    // nullopt when the snapshot does not hold the answer (the caller asks the server).
    std::optional<bool> existeDominio(const std::string& nome);
    bool existeTabela(const std::string& tabela);
    bool existeCampo(const std::string& tabela, const std::string& campo);
    std::string dominioCampo(const std::string& tabela, const std::string& campo);
    bool campoNaoNulo(const std::string& tabela, const std::string& campo);
    bool existeIndice(const std::string& indice, const std::string& tabela);
    // The index's fields in order, joined by ",".
    std::string camposIndice(const std::string& indice);
    bool existeConstraint(const std::string& constraint, const std::string& tabela);
    bool existeTrigger(const std::string& trigger, const std::string& tabela); // flags 1
    bool existeGenerator(const std::string& generator);

private:
    struct Campo {
        std::string dominio;
        bool naoNulo = false;
    };
    enum Parte { estrutura = 1, triggers = 2, generators = 4, tudo = 7 };

    void observa(const std::string& sql);
    void garante(Parte parte);
    void leEstrutura();
    void releTabela(const std::string& tabela);
    void marcaTabela(const std::string& tabela);

    db::Connection& conexao_;
    int observador_;
    int obsoletas_ = tudo;
    std::set<std::string> tabelasObsoletas_; // read again one by one: a change touches one table
    std::map<std::pair<std::string, std::string>, Campo> campos_; // (table, field)
    std::set<std::string> tabelas_;
    std::set<std::string> dominios_;
    std::map<std::string, std::pair<std::string, std::string>> indices_; // name -> (table, fields)
    std::set<std::pair<std::string, std::string>> constraints_;          // (name, table)
    std::set<std::pair<std::string, std::string>> triggers_;             // (name, table)
    std::set<std::string> generators_;
};

class TRotinasComunsConfiguracao;

// For its lifetime the toolkit's probes on the connection answer from a snapshot.
class SessaoRetrato {
public:
    SessaoRetrato(const TRotinasComunsConfiguracao& rotinas, db::Connection& conexao);
    ~SessaoRetrato();
    SessaoRetrato(const SessaoRetrato&) = delete;
    SessaoRetrato& operator=(const SessaoRetrato&) = delete;

private:
    const TRotinasComunsConfiguracao& rotinas_;
    RetratoMetadados retrato_;
};

} // namespace schema
