/*
 * Rebuilds the console's start on a temporary database. Environment variables point the connection
 * at the file, optional SQL prepares it, and the connection singleton and login values are reset.
 * The ini files are written, the main menu is started, and the main window and login window are
 * built on top of it. The helpers then drive the login window through simulated keys and clicks,
 * and read results back through a separate connection.
 */
#include "TelaLoginNoBanco.h"

#include "base/CaminhoIni.h"
#include "conexao/TConexao.h"
#include "db/Query.h"
#include "gui/KeyPreview.h"
#include "login/TSessao.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace guitest {

// Members are built in declaration order and `banco` is declared first, so its path already exists
// when the environment variables take it.
TelaLoginNoBanco::TelaLoginNoBanco(const std::vector<std::string>& preparo,
                                   login::FabricaLeitor fabricaLeitor)
    : caminho("CAMINHOBANCOQUORVAN", banco.path().string()), usuario("USUARIOBANCOQUORVAN", "SYSDBA"),
      senha("SENHABANCOQUORVAN", "masterkey") {
    // The preparation connection goes out of scope at the end of this block, before the console
    // opens the file.
    if (!preparo.empty()) {
        auto conexao = banco.connect();
        for (const std::string& sql : preparo)
            conexao->execute(sql);
    }
    // Resetting the singleton and the login values keeps anything left by an earlier fixture from
    // carrying over into this one.
    conexao::TConexao::ResetInstancia();
    app::loginValues() = {};
    base::gravarCaminhoIni(beside.caminhoIni(), {banco.path().string(), "SYSDBA", "masterkey"});
    beside.escreve("aliases.ini", "[Quorvan]\nSERVER NAME=" + banco.path().string() + "\n");
    // If the constructor throws here, the members already built are destroyed, but the destructor
    // below does not run.
    if (!menu.FormCreate())
        throw std::runtime_error("the main window did not start on the demo database");
    janela = std::make_unique<gui::TMenuPrin>(menu, gui::consoleWindows().janelas);
    // Ends of the program are counted instead of acted on, so a test can assert how many were
    // requested.
    janela->setEndProgram([this] { ++encerramentos; });
    login = std::make_unique<gui::LoginTelaSenha>(menu, *janela, menu.contexto(), std::move(fabricaLeitor));
}

TelaLoginNoBanco::~TelaLoginNoBanco() {
    // The login window is destroyed before the main window it was built with, and then the
    // singleton is reset for the next fixture.
    login.reset();
    janela.reset();
    conexao::TConexao::ResetInstancia();
}

gui::TTelaSenha& TelaLoginNoBanco::tela() {
    if (login)
        return login->tela();
    // If the fixture built no login window, this falls back to the menu's. The cast yields null
    // when there is none or it is another type.
    auto* daJanela = dynamic_cast<gui::LoginTelaSenha*>(menu.loginWindow());
    if (!daJanela)
        throw std::logic_error("no login window yet");
    return daJanela->tela();
}

void TelaLoginNoBanco::mostra() {
    tela().show();
    tela().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&tela()));
    // Waits up to five seconds for the user field, because the window becomes active before its
    // layout ends.
    EXPECT_TRUE(QTest::qWaitFor([this] { return tela().Usuario->isVisible(); }, 5000));
}

void TelaLoginNoBanco::digita(QWidget* campo, const QString& texto, Qt::Key depois) {
    campo->setFocus();
    // Only line edits are cleared and have their cursor moved to the start, so the typed text
    // replaces their content. Other widgets receive the keys as they are.
    if (auto* edit = qobject_cast<QLineEdit*>(campo)) {
        edit->clear();
        edit->setCursorPosition(0);
    }
    QTest::keyClicks(campo, texto);
    if (depois != Qt::Key_unknown)
        QTest::keyClick(campo, depois);
    // The exit checks run just after the focus moved.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void TelaLoginNoBanco::entra(const QString& nome, const QString& senhaTexto, const QString& filial) {
    digita(tela().Usuario, nome, Qt::Key_Return);
    digita(tela().Senha, senhaTexto, Qt::Key_Return);
    // The branch field is typed into only while it is enabled.
    if (tela().CodEmpresa->isEnabled())
        digita(tela().CodEmpresa, filial, Qt::Key_Return);
    tela().BtOk->click();
    QCoreApplication::processEvents();
}

std::string TelaLoginNoBanco::consulta(const std::string& sql) const {
    auto conexao = banco.connect();
    db::Query q(*conexao);
    q.addLine(sql);
    q.open();
    // An empty result and an empty first field both return an empty string.
    return q.eof() ? std::string() : q.field(0).asString();
}

// Compares the text exactly against every prompt the scripted prompts recorded.
bool TelaLoginNoBanco::mostrou(std::string_view texto) const {
    for (const auto& s : prompts.shown())
        if (s.text == texto)
            return true;
    return false;
}

} // namespace guitest
