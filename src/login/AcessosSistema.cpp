/*
 * Loads a system's access rows once and answers level lookups from memory, so checking a menu item
 * runs no query.
 */
#include "login/AcessosSistema.h"

#include "base/Utf8.h"
#include "db/Query.h"

#include <algorithm>

namespace login {

AcessosSistema AcessosSistema::carrega(db::Connection& conexao, const std::string& sistema) {
    db::Query consulta(conexao);
    consulta.setSql("select * from Acessos where SistemaC = :PSistema");
    consulta.param("PSistema") = sistema;
    std::vector<Acesso> linhas;
    // Every row for the system is kept, one per user and menu item, in the order the query returns
    // them.
    for (consulta.open(); !consulta.eof(); consulta.next())
        linhas.push_back({consulta.field("Usuario").asString(), consulta.field("SistemaC").asString(),
                          consulta.field("OpcaoMenu").asString(), consulta.field("NivelAcess").asString()});
    return AcessosSistema(std::move(linhas));
}

std::string AcessosSistema::nivel(std::string_view usuario, std::string_view sistema,
                                  std::string_view opcaoMenu) const {
    const auto achado = std::ranges::find_if(linhas_, [&](const Acesso& acesso) {
        return acesso.Usuario == usuario && acesso.SistemaC == sistema && acesso.OpcaoMenu == opcaoMenu;
    });
    // The first row matching all three keys wins and only its first character is returned; no
    // match gives an empty string.
    return achado == linhas_.end() ? std::string() : std::string(base::caracteres(achado->NivelAcess, 0, 1));
}

} // namespace login
