#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace config {

// What the PARAWEB columns behind the settings hold, in characters of a WIN1252 database.
inline constexpr std::size_t LarguraTextoEmail = 100; // EMAILERRO, REMETENTE, HOSTEMAIL, USUARIOEMAIL
// SENHAEMAIL (100) keeps the password's code, twice as long as the password.
inline constexpr std::size_t LarguraSenhaEmail = LarguraTextoEmail / 2;
// The window's count fields (edtItens, edtQtdRegistrosFila) take three digits.
inline constexpr long MaximoContagem = 999;
inline constexpr long PortaMaxima = 65535;

// Why a text setting named `nome` cannot be stored: a character Windows-1252 has not, or more
// than `largura` characters (0: no limit). Nothing when it can. A secret (`mostraValor` false)
// is named by its length only.
std::optional<std::string> textoRecusado(std::string_view nome, std::string_view valor, std::size_t largura,
                                         bool mostraValor = true);

// Why a numeric setting named `nome` is not a whole number from `minimo` to `maximo`, written
// in digits alone (empty: allowed only when `vazioPermitido`). Nothing when it is.
std::optional<std::string> numeroRecusado(std::string_view nome, std::string_view valor, long minimo,
                                          long maximo, bool vazioPermitido = true);

} // namespace config
