#pragma once

#include <string>
#include <string_view>

namespace conexao {

inline constexpr std::string_view UsuarioAdministrador = "SYSDBA";
// The factory password of the server's SYSDBA account.
inline constexpr std::string_view SenhaPadraoAdministrador = "masterkey";

// Where the business layer's connection goes and as whom; user and password in plain text.
struct DadosConexao {
    std::string caminho;
    std::string usuario;
    std::string senha;
    bool operator==(const DadosConexao&) const = default;
};

// Looks through the places where the ERP's installations keep the database location, a later
// place replacing what an earlier one gave:
//  1. the variables CAMINHOBANCOQUORVAN, USUARIOBANCOQUORVAN and SENHABANCOQUORVAN, trimmed,
//     only when all three have a value (taken as they are, not decoded);
//  2. beside the executable, the first of: Caminho.ini (section DATABASENF, or DATABASEESTOQUE
//     when the three DATABASENF keys are empty; user and password coded); Caminho.Dir (its first
//     line is the location, with the administrator's login); and, when nothing has been found so
//     far, the alias QUORVAN of the alias file (with the administrator's login);
//  3. Quorvan.ini, section Conexao: user and password only (coded; blank means administrator);
//  4. QuorvanCheckout.ini, section CONEXAO: location, user (plain) and password (decimal code).
// A missing alias fails unless QuorvanCheckout.ini, which replaces all three, is there. File names
// are matched without letter case. Any failure is thrown as ErroConexao
// "Não foi possível conectar ao banco de dados. \r" followed by its reason.
DadosConexao LeDadosConexao();

} // namespace conexao
