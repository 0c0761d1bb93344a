/*
 * Sets up what each configuration-window test runs on: one connection to the test database,
 * scripted prompts, a fixed clock, and a window context whose caption callback collects into
 * legendas. It also writes caminho.ini in the test's own folder, pointing at that database.
 * Windows are built through nova, which wires progress and focus callbacks into progresso and
 * focos; abre also runs FormCreate. grava adds a single statement observer and from then on
 * records the SQL the main connection sends, which comecandoCom filters by prefix.
 */
#include "JanelaConfig.h"

#include "base/CaminhoIni.h"
#include "schema/TextoSql.h"

#include <algorithm>

namespace config::teste {

// Members are built in header declaration order, so conexao exists before cn binds to it, and
// prompts, login and relogio exist before contexto takes them.
JanelaConfig::JanelaConfig()
    : conexao(banco.connect()), cn(*conexao),
      relogio(testsupport::horaLocal(2026, 3, 5, 14, 7, 9)), contexto{cn, prompts, login, relogio,
                                                                      [this](const std::string& l) {
                                                                          legendas.push_back(l);
                                                                      }} {
    // caminho.ini is written before any window exists, so a later FormCreate finds the database
    // path and credentials.
    base::gravarCaminhoIni(pasta / "caminho.ini", {banco.path().string(), "SYSDBA", "masterkey"});
}

JanelaConfig::~JanelaConfig() {
    // Runs before any member is destroyed, so the window closes while the connection and the
    // vectors its callbacks fill are still alive.
    if (janela)
        janela->FormClose();
    // Zero means no observer was ever added.
    if (observador)
        cn.removeObserver(observador);
}

ConfigServer& JanelaConfig::nova() {
    // Any earlier window is closed before it is replaced, so a test can call nova or abre more
    // than once.
    if (janela)
        janela->FormClose();
    // The two callbacks record, in order, every progress call as a (maximo, fechar) pair and every
    // focus request, for tests to check.
    janela = std::make_unique<ConfigServer>(
        contexto,
        ConfigServer::Ligacoes{[this](int maximo, bool fechar) { progresso.emplace_back(maximo, fechar); },
                               [this](ConfigServer::Campo campo) { focos.push_back(campo); }});
    return *janela;
}

ConfigServer& JanelaConfig::abre() {
    nova().FormCreate();
    return *janela;
}

// Gives the position of the table in the window's list and throws with the name when it is absent,
// so a missing entry fails the test instead of yielding an index past the end.
std::size_t JanelaConfig::tabela(const std::string& nome) const {
    const auto& t = janela->tabelas();
    const auto it = std::find_if(t.begin(), t.end(), [&](const auto& i) { return i.nome == nome; });
    if (it == t.end())
        throw std::runtime_error("tabela fora da lista: " + nome);
    return static_cast<std::size_t>(it - t.begin());
}

// Same lookup, over the window's funcionalidades list.
std::size_t JanelaConfig::funcionalidade(const std::string& nome) const {
    const auto& f = janela->funcionalidades();
    const auto it = std::find_if(f.begin(), f.end(), [&](const auto& i) { return i.nome == nome; });
    if (it == f.end())
        throw std::runtime_error("funcionalidade fora da lista: " + nome);
    return static_cast<std::size_t>(it - f.begin());
}

std::vector<testsupport::Shown> JanelaConfig::avisos() const {
    return prompts.shown();
}

std::string JanelaConfig::mostrados() const {
    std::string texto;
    for (const auto& s : prompts.shown())
        texto += s.text + "\n";
    return texto;
}

void JanelaConfig::grava() {
    // Each call restarts the record; the observer is added only the first time, so calling grava
    // twice does not record each statement twice.
    enviados.clear();
    if (!observador)
        observador = cn.addObserver([this](const db::StatementEvent& e) { enviados.push_back(e.sql); });
}

std::vector<std::string> JanelaConfig::comecandoCom(std::string_view inicio) const {
    std::vector<std::string> out;
    for (const auto& sql : enviados)
        if (schema::mesmoTexto(std::string_view(sql).substr(0, inicio.size()), inicio))
            out.push_back(sql);
    return out;
}

std::string JanelaConfig::valor(const std::string& sql) {
    return schema::apara(db::asString(cn.scalar(sql)));
}

bool JanelaConfig::existeTrigger(const std::string& nome) {
    return db::asInt(cn.scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '" + nome + "'")) >
           0;
}

} // namespace config::teste
