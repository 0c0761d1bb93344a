#pragma once

#include "db/Connection.h"

#include <string>
#include <string_view>
#include <vector>

namespace login {

// The users' access levels to the menu items of one system (rows of ACESSOS), read once at the
// login.
class AcessosSistema {
public:
    struct Acesso {
        std::string Usuario;
        std::string SistemaC;
        std::string OpcaoMenu; // the menu item's name, upper case, at most 8 characters
        std::string NivelAcess;
    };

    AcessosSistema() = default;
    explicit AcessosSistema(std::vector<Acesso> linhas) : linhas_(std::move(linhas)) {}

    // "select * from Acessos where SistemaC = :PSistema" on the given connection.
    static AcessosSistema carrega(db::Connection& conexao, const std::string& sistema);

    // The level character of the row for exactly that user, system and item; empty without one.
    std::string nivel(std::string_view usuario, std::string_view sistema, std::string_view opcaoMenu) const;

    const std::vector<Acesso>& linhas() const { return linhas_; }

private:
    std::vector<Acesso> linhas_;
};

} // namespace login
