#pragma once

#include "app/MenuPrin.h"
#include "conexao/VariavelAmbiente.h"
#include "gui/ConsoleWindows.h"
#include "gui/LoginTelaSenha.h"
#include "gui/TMenuPrin.h"
#include "gui/TTelaSenha.h"
#include "support/BesideExecutable.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace guitest {

// The console as it starts on a fresh demo database: caminho.ini and the alias file beside the
// executable, the business layer's connection on the same file, the main window with its real
// command windows, and the login window made by the console's factory but not yet shown.
class TelaLoginNoBanco {
public:
    // `preparo`: statements run on the database before anything opens it. With a reader factory
    // the login window gets a fingerprint reader (PARACAD's model permitting).
    explicit TelaLoginNoBanco(const std::vector<std::string>& preparo = {},
                              login::FabricaLeitor fabricaLeitor = {});
    ~TelaLoginNoBanco();

    // Shows the login window (not modally) and waits for its 150 ms layout.
    void mostra();
    // Types into a field as the user does (keys, so the field's rules apply), then presses the key.
    void digita(QWidget* campo, const QString& texto, Qt::Key depois = Qt::Key_unknown);
    // Logs in through the fields and OK.
    void entra(const QString& usuario, const QString& senha, const QString& filial = QStringLiteral("01"));
    // Runs statements on a connection of the test's own.
    std::string consulta(const std::string& sql) const;

    // The fixture's login window, or the one the main window made when the fixture has none.
    gui::TTelaSenha& tela();
    bool mostrou(std::string_view texto) const;

    testsupport::TestDatabase banco;
    testsupport::BesideExecutable beside;
    conexao::teste::VariavelAmbiente caminho;
    conexao::teste::VariavelAmbiente usuario;
    conexao::teste::VariavelAmbiente senha;
    testsupport::ScriptedPrompts prompts;
    app::MenuPrin menu{prompts};
    std::unique_ptr<gui::TMenuPrin> janela;
    std::unique_ptr<gui::LoginTelaSenha> login;
    int encerramentos = 0;
};

} // namespace guitest
