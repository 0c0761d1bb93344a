/*
 * Builds each test's database by copying a closed model file into a fresh temporary folder and
 * attaching to it. The upgraded model is made once per process by running the integration upgrade
 * on a demo copy; the other type copies the demo template unchanged. The helpers send scripts,
 * scalars and row queries through cn, a reference to the connection that conexao owns.
 */
#include "BancoCadastro.h"

#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "integration/AtualizaCamposIntegracao.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

namespace cadastrotest {
namespace {

// The upgrade takes a while, so it runs once per test process; each test copies its result.
const std::filesystem::path& modeloAtualizado() {
    // Function-local statics: the upgrade runs only on the first call, and the connection is
    // closed before any test copies the file.
    static testsupport::TestDatabase modelo;
    static const bool pronto = [] {
        auto cn = modelo.connect();
        schema::TRotinasComunsConfiguracao rotinas(*cn);
        db::Query query(*cn);
        integracao::AtualizaCamposIntegracao(rotinas, *cn, query);
        cn->close();
        return true;
    }();
    (void)pronto;
    return modelo.path();
}

std::filesystem::path copia(BancoCadastro::Tipo tipo, const testsupport::TempDir& pasta) {
    const auto arquivo = pasta / "cadastro.fdb";
    // copy_file fails if the target already exists. Each instance has its own folder, so this
    // holds.
    std::filesystem::copy_file(BancoCadastro::modelo(tipo), arquivo);
    return arquivo;
}

} // namespace

std::filesystem::path BancoCadastro::modelo(Tipo tipo) {
    return tipo == Tipo::Atualizado ? modeloAtualizado() : testsupport::demoTemplate();
}

// Members initialise in declaration order, which this list relies on: the copy goes into pasta,
// conecta opens arquivo, and cn binds to the connection just made.
BancoCadastro::BancoCadastro(Tipo tipo)
    : pasta("integweb-registry"), arquivo(copia(tipo, pasta)), conexao(conecta()), cn(*conexao) {}

std::unique_ptr<db::Connection> BancoCadastro::conecta(const std::string& usuario, int esperaBloqueio) const {
    // The password is fixed, so any user attaching here must have it.
    db::ConnectionParams params{arquivo.string(), usuario, "masterkey"};
    params.lockTimeout = esperaBloqueio;
    auto c = std::make_unique<db::Connection>(params);
    c->open();
    return c;
}

void BancoCadastro::executa(std::string_view script) {
    db::runScript(cn, script);
}

std::int64_t BancoCadastro::inteiro(const std::string& sql) {
    return db::asInt(cn.scalar(sql));
}

std::vector<std::string> BancoCadastro::linhas(const std::string& sql) {
    return testsupport::rowsAsText(cn, sql);
}

std::vector<std::string> BancoCadastro::pares() {
    return linhas("SELECT MAQUINA, MAQUINAECF FROM IGFMAQUINA ORDER BY 1, 2");
}

std::vector<std::string> BancoCadastro::alvos() {
    return linhas("SELECT MAQUINA, MAQUINAECF, ULTIMOID, ULTIDSERVER FROM IGFMAQUINA ORDER BY 1, 2");
}

void BancoCadastro::defineWebService(const std::string& valor) {
    cn.execute("DELETE FROM PARAWEB");
    cn.execute("INSERT INTO PARAWEB (UTILIZAINTEGWEBSERVICE) VALUES (" + db::quote(valor) + ")");
}

} // namespace cadastrotest
