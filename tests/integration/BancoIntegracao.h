#pragma once

// What the tests of the integration's procedures, migrations and upgrade share: a real
// database with the toolkit over its connection, small readers, a statement recorder and
// a picture of the schema.

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "schema/TextoSql.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include "support/Gravador.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace integracaotest {

using Gravador = testsupport::Gravador;

class BancoIntegracao {
public:
    explicit BancoIntegracao(testsupport::TestDatabase::Kind tipo = testsupport::TestDatabase::Kind::Demo)
        : banco(tipo), conexao(banco.connect()), cn(*conexao), rotinas(cn), query(cn) {
        cn.engineMajorVersion(); // asked once here, so recorders see only the routines' statements
    }

    // Fixture SQL, isql style ("SET TERM", "COMMIT"); committed at the end.
    void executa(std::string_view script) { db::runScript(cn, script); }
    // The server's message when the fixture SQL fails; empty when it runs.
    std::string falha(std::string_view script) {
        try {
            executa(script);
        } catch (const db::Error& e) {
            return e.what();
        }
        return {};
    }

    db::Value valor(const std::string& sql) { return cn.scalar(sql); }
    std::int64_t inteiro(const std::string& sql) { return db::asInt(valor(sql)); }
    std::string texto(const std::string& sql) { return db::asString(valor(sql)); }

    // Every row, its fields as text with blanks trimmed ("<null>" for NULL) joined by "|".
    std::vector<std::string> linhas(const std::string& sql) { return testsupport::rowsAsText(cn, sql); }

    bool existeTabela(const std::string& tabela) {
        return rotinas.fbExisteObjeto(cn, "", tabela, schema::tipo::tabela);
    }
    bool existeCampo(const std::string& tabela, const std::string& campo) {
        return rotinas.fbExisteObjeto(cn, campo, tabela, schema::tipo::campo);
    }
    std::string fonteTrigger(const std::string& nome) {
        return texto("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '" + nome + "'");
    }

    testsupport::TestDatabase banco;
    std::unique_ptr<db::Connection> conexao;
    db::Connection& cn;
    schema::TRotinasComunsConfiguracao rotinas;
    db::Query query;
};

// The user objects of a database as lines of text: fields with domain, NOT NULL flag,
// default and position; indices with their segments and state; constraints; triggers
// with their sources; generators with their values; procedures with their sources.
// Internal numbers (index ids, record formats) are left out: two equal pictures mean the
// same structure.
inline std::vector<std::string> retratoEsquema(BancoIntegracao& b) {
    std::vector<std::string> retrato;
    const std::pair<const char*, const char*> consultas[] = {
        {"campo",
         "SELECT RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$FIELD_SOURCE, RDB$NULL_FLAG, RDB$DEFAULT_SOURCE, "
         "RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2"},
        {"indice", "SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, I.RDB$UNIQUE_FLAG, I.RDB$INDEX_INACTIVE, "
                   "S.RDB$FIELD_POSITION, S.RDB$FIELD_NAME FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S "
                   "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 5"},
        {"constraint", "SELECT RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME, RDB$INDEX_NAME "
                       "FROM RDB$RELATION_CONSTRAINTS ORDER BY 1"},
        {"trigger", "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                    "RDB$TRIGGER_INACTIVE, RDB$FLAGS, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"},
        {"generator", "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"},
        {"procedure", "SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"},
    };
    for (auto [rotulo, consulta] : consultas)
        for (auto& linha : b.linhas(consulta)) {
            if (std::string_view(rotulo) == "generator")
                linha += "|" + b.texto("SELECT GEN_ID(" + linha + ", 0) FROM RDB$DATABASE");
            retrato.push_back(std::string(rotulo) + "|" + linha);
        }
    return retrato;
}

// What the server keeps of a trigger or procedure source: the text from the word that
// opens the body on (AS for a trigger, what follows "as" and its line break for a
// procedure).
inline std::string corpoGuardado(const std::string& texto, std::string_view abertura) {
    return texto.substr(texto.find(abertura));
}

} // namespace integracaotest
