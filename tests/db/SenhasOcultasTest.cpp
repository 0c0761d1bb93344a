/*
 * Tests db::semSenhas, which masks passwords in a statement event. A quoted value set with = on a
 * column whose name contains SENHA, or given after PASSWORD, becomes *** and keeps its kind of
 * quote. Parameters whose names contain Senha or Password get *** as their value.
 */
#include "db/SenhasOcultas.h"

#include <gtest/gtest.h>

namespace {

TEST(SenhasOcultas, LiteralsGivenToAPasswordReadAsStars) {
    struct Caso {
        const char* sql;
        const char* esperado;
    };
    // Only a literal right after the = (comments may come between) or after PASSWORD is masked. A
    // parameter marker, NULL, a comparison with > and text inside another literal are left alone,
    // and so is an unterminated literal.
    const Caso casos[] = {
        {"Update ParaWeb Set HOSTEMAIL = 'smtp.x', SENHAEMAIL = '4F2A9C' , REMETENTE = 'a@b.c'",
         "Update ParaWeb Set HOSTEMAIL = 'smtp.x', SENHAEMAIL = '***' , REMETENTE = 'a@b.c'"},
        {"update cadusua set senha=\"12 34\" where usuario = 'ANA'",
         "update cadusua set senha=\"***\" where usuario = 'ANA'"},
        {"UPDATE P SET P.SenhaEmail =\n 'it''s' WHERE 1=1", "UPDATE P SET P.SenhaEmail =\n '***' WHERE 1=1"},
        {"CREATE USER JOAO PASSWORD 'segredo'", "CREATE USER JOAO PASSWORD '***'"},
        {"alter user sysdba password \"x\" using plugin Srp", "alter user sysdba password \"***\" using plugin Srp"},
        {"UPDATE T SET SENHAEMAIL = /* antes */ 'abc'", "UPDATE T SET SENHAEMAIL = /* antes */ '***'"},
        // Not a password's value: kept as sent.
        {"SELECT SENHAEMAIL FROM PARAWEB WHERE X = 'SENHA = ''nada'''",
         "SELECT SENHAEMAIL FROM PARAWEB WHERE X = 'SENHA = ''nada'''"},
        {"UPDATE T SET SENHAEMAIL = :PSenha, OBS = 'livre'", "UPDATE T SET SENHAEMAIL = :PSenha, OBS = 'livre'"},
        {"UPDATE T SET SENHAEMAIL = NULL, OBS = 'livre'", "UPDATE T SET SENHAEMAIL = NULL, OBS = 'livre'"},
        {"SELECT 1 FROM T WHERE SENHA > 'a'", "SELECT 1 FROM T WHERE SENHA > 'a'"},
        {"UPDATE T SET OBS = 'aberto", "UPDATE T SET OBS = 'aberto"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sql);
        // The event is built with no parameters, so only its SQL is compared.
        EXPECT_EQ(db::semSenhas({caso.sql, {}}).sql, caso.esperado);
    }
}

TEST(SenhasOcultas, ParametersNamedForAPasswordReadAsStars) {
    // An integer parameter named Password is masked as well, and becomes the string of stars.
    const auto r = db::semSenhas({"X", {{"PSenha", std::string("abc")},
                                        {"Password", std::int64_t{12}},
                                        {"PUsuario", std::string("ANA")},
                                        {"SenhaVazia", db::Value{}}}});
    // Every parameter is kept in its place, masked or not.
    ASSERT_EQ(r.params.size(), 4u);
    EXPECT_EQ(db::asString(r.params[0].second), "***");
    EXPECT_EQ(db::asString(r.params[1].second), "***");
    EXPECT_EQ(db::asString(r.params[2].second), "ANA");
    EXPECT_TRUE(db::isNull(r.params[3].second)); // NULL says nothing of a password
}

} // namespace
