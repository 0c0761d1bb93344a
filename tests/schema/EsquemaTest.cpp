/*
 * Sets up each schema test on a fresh empty database. The constructor opens one connection, binds
 * the toolkit and a shared query to it, and declares the ERP domains. Helpers run isql-style
 * scripts or read back scalars and trimmed columns. criaCaptura must follow criaParatlm, because
 * its triggers call the procedure that criaParatlm creates. erroDe turns a thrown schema::Erro
 * into its text.
 */
#include "EsquemaTest.h"

#include "schema/Erro.h"

#include "db/ScriptRunner.h"
#include "schema/TextoSql.h"

namespace schematest {

// The initializers run in declaration order, so banco exists before connect() and conexao is set
// before cn dereferences it.
EsquemaTest::EsquemaTest() : conexao(banco.connect()), cn(*conexao), rotinas(cn), query(cn) {
    executa(R"(
        CREATE DOMAIN INTEIRO AS INTEGER;
        CREATE DOMAIN DATA AS DATE;
        CREATE DOMAIN VARCHAR1 AS VARCHAR(1);
        CREATE DOMAIN VARCHAR4 AS VARCHAR(4);
        CREATE DOMAIN VARCHAR10 AS VARCHAR(10);
        CREATE DOMAIN VARCHAR30 AS VARCHAR(30);
        CREATE DOMAIN VARCHAR50 AS VARCHAR(50);
        CREATE DOMAIN CHAR2 AS CHAR(2);
    )");
    cn.engineMajorVersion(); // asked once here, so observers see only the routines' statements
}

void EsquemaTest::executa(std::string_view script) {
    db::runScript(cn, script);
}

db::Value EsquemaTest::valor(const std::string& sql) {
    return cn.scalar(sql);
}

std::vector<std::string> EsquemaTest::coluna(const std::string& sql) {
    db::Query q(cn);
    q.setParamCheck(false);
    q.setSql(sql);
    std::vector<std::string> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back(schema::apara(q.field(0).asString()));
    return out;
}

void EsquemaTest::criaParatlm() {
    // The COMMIT makes the new tables usable before the insert, and the single row with INTEGGERAL
    // 0 leaves capture switched on.
    executa(R"(
        CREATE TABLE PARATLM (CODIGO INTEIRO, INTEGGERAL INTEIRO);
        CREATE TABLE CAPTURA (ACAO VARCHAR1, TABELA VARCHAR30);
        COMMIT;
        INSERT INTO PARATLM VALUES (1, 0);
        SET TERM ^;
        CREATE PROCEDURE PGRAVA_MVINTEGGERAL (ACAO VARCHAR1, TABELA VARCHAR30) AS
        BEGIN
            IF ((SELECT MAX(INTEGGERAL) FROM PARATLM) = 0) THEN INSERT INTO CAPTURA VALUES (:ACAO, :TABELA);
        END^
        SET TERM ;^
    )");
}

void EsquemaTest::criaCaptura(const std::string& tabela) {
    std::string script = "SET TERM ^;\n";
    const std::pair<const char*, const char*> eventos[] = {
        {"INC", "INSERT"}, {"ALT", "UPDATE"}, {"EXC", "DELETE"}};
    // For IGFMAQUINA this makes IGFMAQUINA_INC, _ALT and _EXC, which pass I, U or D, the first
    // letter of the event.
    for (auto [sufixo, evento] : eventos)
        script +=
            "CREATE TRIGGER " + tabela + "_" + sufixo + " FOR " + tabela + " ACTIVE AFTER " + evento +
            " POSITION 0 AS BEGIN EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL(\"" + std::string(1, evento[0]) +
            "\", \"" + tabela + "\"); END^\n";
    script += "SET TERM ;^\n";
    executa(script);
}

std::string erroDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const schema::Erro& e) {
        return e.what();
    }
    // This is non-fatal, so the test goes on with an empty text.
    ADD_FAILURE() << "nenhum erro";
    return {};
}

} // namespace schematest
