#include "integration/CriaTabelaMvIntegGeral.h"

#include "schema/ServerVariant.h"

namespace integracao {
namespace {

namespace tipo = schema::tipo;

// Firebird 2.x takes the domain switch as a direct update of the system table, and
// running it on every OK is harmless there.
constexpr const char* tabInteVarchar30Fb2 =
    "UPDATE RDB$RELATION_FIELDS SET RDB$FIELD_SOURCE = \"VARCHAR30\"\r"
    "WHERE (RDB$FIELD_NAME = \"TABELA\") AND (RDB$RELATION_NAME = \"TABINTE\")";

constexpr const char* criaMvIntegGeral =
    "CREATE TABLE MVINTEGGERAL ( ORDEM INTEIRO NOT NULL, ACAO VARCHAR1, TABELA VARCHAR30, CHAVE0 VARCHAR40, "
    "CHAVE1 VARCHAR50, CHAVE2 VARCHAR30, CHAVE3 VARCHAR30, CHAVE4 VARCHAR30, CHAVE5 VARCHAR30, CHAVE6 "
    "VARCHAR30, "
    "CHAVE7 VARCHAR30, CHAVE8 VARCHAR30, CHAVE9 VARCHAR30);";

void tabInteVarchar30(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                      db::Query& query) {
    const auto variante = rotinas.variante(conexao);
    if (variante == schema::ServerVariant::Firebird2) {
        rotinas.ExecutaComando(conexao, query, tabInteVarchar30Fb2);
        return;
    }
    // From Firebird 3 on it is DDL: an absent column would fail it, and every ALTER TABLE
    // spends one of the table's 255 format versions, so it runs only when needed. A column
    // already wider than 30 characters stays: the server refuses to shorten it, and
    // shortening would cut the table names stored in it.
    const auto dominio = rotinas.fbTipoCampo("TABINTE", "TABELA");
    if (dominio.empty() || dominio == "VARCHAR30")
        return;
    const auto largura = db::asInt(conexao.scalar(
        "SELECT COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = 'TABINTE' AND RF.RDB$FIELD_NAME = 'TABELA'"));
    if (largura <= 30)
        rotinas.ExecutaComando(conexao, query,
                               schema::domainSwitchSql(variante, "TABINTE", "TABELA", "VARCHAR30"));
}

// A change log that already holds items (numbered before the generator existed) must
// go on after them: numbers below would clash with its key, and machines registered at
// its highest number would never be sent them.
void criaGeneratorOrdem(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                        db::Query& query) {
    rotinas.ExecutaComando(conexao, query, "CREATE GENERATOR G_ORDEMINTEG");
    if (!rotinas.fbExisteObjeto(conexao, "", "MVINTEGGERAL", tipo::tabela))
        return;
    const auto maior = db::asInt(conexao.scalar("SELECT MAX(ORDEM) FROM MVINTEGGERAL"));
    if (maior > 0)
        rotinas.ExecutaComando(conexao, query, "SET GENERATOR G_ORDEMINTEG TO " + std::to_string(maior));
}

} // namespace

void CriaTabelaMvIntegGeral(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                            db::Query& query, Captura captura) {
    tabInteVarchar30(rotinas, conexao, query);
    const bool novo = !rotinas.fbExisteObjeto(conexao, "INTEGGERAL", "PARATLM", tipo::campo);
    if (novo)
        rotinas.ExecutaComando(conexao, query, "ALTER TABLE PARATLM ADD INTEGGERAL INTEIRO");
    if (novo || captura == Captura::Reativa)
        rotinas.ExecutaComando(conexao, query, "UPDATE PARATLM SET INTEGGERAL = 0 ");
    if (!rotinas.fbExisteObjeto(conexao, "G_ORDEMINTEG", "", tipo::generator))
        criaGeneratorOrdem(rotinas, conexao, query);
    CriaMvIntegGeralSeAusente(rotinas, conexao, query);
}

void CriaMvIntegGeralSeAusente(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                               db::Query& query) {
    if (rotinas.fbExisteObjeto(conexao, "", "MVINTEGGERAL", tipo::tabela))
        return;
    rotinas.ExecutaComando(conexao, query, criaMvIntegGeral);
    rotinas.ExecutaComando(conexao, query,
                           "ALTER TABLE MVINTEGGERAL ADD CONSTRAINT PK_MVINTEGGERAL PRIMARY KEY (ORDEM)");
}

} // namespace integracao
