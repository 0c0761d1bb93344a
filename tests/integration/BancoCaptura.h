#pragma once

// A demo ERP database with the pieces the change-capture tests need: the toolkit, the
// caller's reusable query and the two lookups, a recorder of statements and readers of
// the change log.

#include "db/Connection.h"
#include "db/Query.h"
#include "integration/ConsultasTriggersIntegracao.h"
#include "integration/GaranteNucleoCaptura.h"
#include "integration/TriggersIntegracao.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "schema/TextoSql.h"
#include "support/TestDatabase.h"

#include "support/Gravador.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace capturatest {

// One row of MVINTEGGERAL; a NULL key slot reads "<NULL>".
struct Item {
    std::string acao;
    std::string tabela;
    std::vector<std::string> chaves;
    bool operator==(const Item&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Item& item) {
    os << item.acao << ' ' << item.tabela << " [";
    for (const auto& c : item.chaves)
        os << '\'' << c << "' ";
    return os << ']';
}

// An expected row: the key values given, then "" up to ten slots.
inline Item item(std::string acao, std::string tabela, std::vector<std::string> chaves) {
    chaves.resize(10);
    return {std::move(acao), std::move(tabela), std::move(chaves)};
}

using Gravador = testsupport::Gravador;

class BancoCaptura : public ::testing::Test {
protected:
    BancoCaptura()
        : conexao(banco.connect()), cn(*conexao), rotinas(cn), query(cn), consultaChave(cn),
          consultaTriggers(cn) {
        integracao::PreparaConsultaChavePrimaria(consultaChave);
        integracao::PreparaConsultaTriggersIntegracao(consultaTriggers);
        limpaLog(); // the demo's own change items would only blur what a test records
    }

    void garanteNucleo() { integracao::GaranteNucleoCaptura(rotinas, cn, query); }
    integracao::ResultadoTriggers cria(const std::string& tabela) {
        return integracao::CriaTriggersIntegracao(rotinas, cn, query, consultaChave, consultaTriggers,
                                                  tabela);
    }
    bool exclui(const std::string& tabela) {
        return integracao::ExcluiTriggersIntegracao(rotinas, cn, query, consultaTriggers, tabela);
    }
    // The core and the triggers of the table, as the configuration's OK leaves them.
    void capturando(const std::string& tabela) {
        garanteNucleo();
        ASSERT_EQ(cria(tabela), integracao::ResultadoTriggers::Criadas) << tabela;
    }

    void executa(const std::string& sql) { cn.execute(sql); }
    db::Value valor(const std::string& sql) { return cn.scalar(sql); }
    std::int64_t inteiro(const std::string& sql) { return db::asInt(valor(sql)); }
    // The first column of every row, blanks trimmed.
    std::vector<std::string> coluna(const std::string& sql) {
        db::Query q(cn);
        q.setSql(sql);
        std::vector<std::string> out;
        for (q.open(); !q.eof(); q.next())
            out.push_back(schema::apara(q.field(0).asString()));
        return out;
    }
    std::vector<std::string> triggersDe(const std::string& tabela) {
        return coluna("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = '" + tabela +
                      "' AND RDB$TRIGGER_NAME STARTING WITH '" + tabela + "_' ORDER BY RDB$TRIGGER_NAME");
    }

    // The change log in recording order.
    std::vector<Item> itens() {
        db::Query q(cn);
        q.setSql(
            "SELECT ACAO, TABELA, CHAVE0, CHAVE1, CHAVE2, CHAVE3, CHAVE4, CHAVE5, CHAVE6, CHAVE7, CHAVE8, "
            "CHAVE9 FROM MVINTEGGERAL ORDER BY ORDEM");
        std::vector<Item> out;
        for (q.open(); !q.eof(); q.next()) {
            Item i{q.field(0).asString(), q.field(1).asString(), {}};
            for (int c = 2; c < 12; ++c)
                i.chaves.push_back(q.field(c).isNull() ? "<NULL>" : q.field(c).asString());
            out.push_back(std::move(i));
        }
        return out;
    }
    void limpaLog() { executa("DELETE FROM MVINTEGGERAL"); }

    testsupport::TestDatabase banco{testsupport::TestDatabase::Kind::Demo};
    std::unique_ptr<db::Connection> conexao;
    db::Connection& cn;
    schema::TRotinasComunsConfiguracao rotinas;
    db::Query query;
    db::Query consultaChave;
    db::Query consultaTriggers;
};

} // namespace capturatest
