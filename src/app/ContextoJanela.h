#pragma once

#include "app/LoginValues.h"
#include "app/Prompts.h"
#include "base/Clock.h"
#include "conexao/ParametrosConexao.h"
#include "db/BackgroundWork.h"
#include "db/Connection.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

// What a window works with, handed to it when it is opened. A window (its form and its logic)
// reaches nothing else: not the main window, not a global. Tests build one on a test database
// with scripted prompts and a fixed clock.
struct ContextoJanela {
    db::Connection& conexao;    // the main connection every window works on
    Prompts& prompts;           // every box, question and file dialog
    const LoginValues& login;   // who logged in, on which branch and movement date
    const base::Clock& relogio; // "now"
    // Where the window reports its caption when it is shown (the usage reports).
    std::function<void(const std::string& legenda)> janelaMostrada;
    // Takes database work a window leaves running as it closes and keeps it going until the
    // program ends, which stops it. Without one, the window stops that work as it closes.
    std::function<void(std::unique_ptr<db::BackgroundWork>)> mantemEmSegundoPlano = {};
    // The caminho.ini of the run (the console's: beside the executable), where the log keys and
    // the e-mail's CA file and own connection come from.
    conexao::OrigemCaminhoIni caminhoIni = {};
};

} // namespace app
