#pragma once

// The configuration window's logic on a demo database, with scripted prompts, a clock that
// stands still and the files "beside the executable" in a folder of the test's own.

#include "app/ContextoJanela.h"
#include "app/LoginValues.h"
#include "config/ConfigServer.h"
#include "support/BesideExecutable.h"
#include "support/RelogioFalso.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace config::teste {

class JanelaConfig : public ::testing::Test {
protected:
    JanelaConfig();
    ~JanelaConfig() override;

    // A new window over the database, opened (FormCreate).
    ConfigServer& abre();
    // A new window that has not opened (for checks that need no database).
    ConfigServer& nova();
    std::size_t tabela(const std::string& nome) const;
    std::size_t funcionalidade(const std::string& nome) const;
    std::vector<testsupport::Shown> avisos() const;
    // The texts of the boxes shown, one a line (for failure messages).
    std::string mostrados() const;
    // Every statement the main connection sends from now on.
    void grava();
    std::vector<std::string> comecandoCom(std::string_view inicio) const;
    std::string valor(const std::string& sql);
    bool existeTrigger(const std::string& nome);

    testsupport::BesideExecutable pasta;
    testsupport::TestDatabase banco;
    std::unique_ptr<db::Connection> conexao;
    db::Connection& cn;
    testsupport::ScriptedPrompts prompts;
    app::LoginValues login;
    testsupport::RelogioFalso relogio;
    std::vector<std::string> legendas;
    app::ContextoJanela contexto;
    std::vector<ConfigServer::Campo> focos;
    std::vector<std::pair<int, bool>> progresso;
    std::unique_ptr<ConfigServer> janela;
    std::vector<std::string> enviados;
    int observador = 0;
};

} // namespace config::teste
