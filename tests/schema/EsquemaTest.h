#pragma once

#include "support/Gravador.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace schematest {

// A fresh database holding the ERP domains the fields are declared on, with the toolkit
// and a reusable query over its connection.
class EsquemaTest : public ::testing::Test {
protected:
    EsquemaTest();

    // Fixture SQL, isql style ("SET TERM", "COMMIT"); committed at the end.
    void executa(std::string_view script);
    // The first column of the first row (NULL when there is no row).
    db::Value valor(const std::string& sql);
    std::int64_t inteiro(const std::string& sql) { return db::asInt(valor(sql)); }
    // The first column of every row, blanks trimmed.
    std::vector<std::string> coluna(const std::string& sql);

    // The capture switch PARATLM.INTEGGERAL (one row, 0) and a log table CAPTURA that the
    // triggers made by criaCaptura fill through PGRAVA_MVINTEGGERAL while the switch is 0, as
    // the ERP's change capture does.
    void criaParatlm();
    void criaCaptura(const std::string& tabela);
    std::int64_t capturados() { return inteiro("SELECT COUNT(*) FROM CAPTURA"); }

    testsupport::TestDatabase banco{testsupport::TestDatabase::Kind::Empty};
    std::unique_ptr<db::Connection> conexao;
    db::Connection& cn;
    schema::TRotinasComunsConfiguracao rotinas;
    db::Query query;
};

// The text of the toolkit error the action raises; a test failure when it raises none.
std::string erroDe(const std::function<void()>& acao);


} // namespace schematest
