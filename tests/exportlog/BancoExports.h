#pragma once

// A demo database whose change log holds only what a test puts in it, and a context for the
// windows' logic on it: scripted prompts, a fixed "today".

#include "app/ContextoJanela.h"
#include "app/LoginValues.h"
#include "base/Texto.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "support/Gravador.h"
#include "support/RelogioFalso.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace exportlogtest {

using testsupport::Gravador;

class BancoExports {
public:
    BancoExports() : conexao(banco.connect()), cn(*conexao) {
        executa("DELETE FROM INTEGMAQUINA; DELETE FROM MVINTEGGERAL;");
    }

    // Fixture SQL, isql style; committed at the end.
    void executa(std::string_view script) { db::runScript(cn, script); }

    // An item of the change log; keys from CHAVE0 on.
    void item(int ordem, std::string_view tabela, const std::vector<std::string>& chaves = {"1"},
              std::string_view acao = "I") {
        std::string campos, valores;
        for (std::size_t i = 0; i < chaves.size(); ++i) {
            campos += fmt::format(", CHAVE{}", i);
            valores += ", " + db::quote(chaves[i]);
        }
        executa(fmt::format("INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA{}) VALUES ({}, {}, {}{});", campos,
                            ordem, db::quote(acao), db::quote(tabela), valores));
    }

    // A delivery row; quando as the server reads it, e.g. "05.03.2024 10:00".
    void entrega(int ordem, std::string_view maquina, std::string_view atualizou, std::string_view quando) {
        executa(fmt::format(
            "INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA, ATUALIZOU, DATAATUAL) VALUES ({}, {}, {}, {});", ordem,
            db::quote(maquina), db::quote(atualizou), db::quote(quando)));
    }

    // Every row of a query, its fields trimmed and joined by "|".
    std::vector<std::string> linhas(const std::string& sql) {
        db::Query q(cn);
        q.setSql(sql);
        std::vector<std::string> out;
        for (q.open(); !q.eof(); q.next()) {
            std::string linha;
            for (int i = 0; i < q.fieldCount(); ++i)
                linha += (i ? "|" : "") + base::apara(q.field(i).asString());
            out.push_back(linha);
        }
        return out;
    }

    std::vector<std::string> ordens() { return linhas("SELECT ORDEM FROM MVINTEGGERAL ORDER BY ORDEM"); }
    std::vector<std::string> entregas() {
        return linhas("SELECT ORDEM, MAQUINA FROM INTEGMAQUINA ORDER BY ORDEM, MAQUINA");
    }

    // What a window is opened with; "today" is 15/03/2024.
    app::ContextoJanela contexto() {
        return {cn, prompts, login, relogio,
                [this](const std::string& legenda) { mostradas.push_back(legenda); }};
    }

    testsupport::TestDatabase banco;
    std::unique_ptr<db::Connection> conexao;
    db::Connection& cn;
    testsupport::ScriptedPrompts prompts;
    app::LoginValues login;
    testsupport::RelogioFalso relogio{testsupport::horaLocal(2024, 3, 15, 9, 30, 0)};
    std::vector<std::string> mostradas;
};

} // namespace exportlogtest
