#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace base {

inline constexpr std::string_view NomeArquivoCaminhoIni = "caminho.ini";
inline constexpr std::string_view SecaoDatabaseEstoque = "DATABASEESTOQUE";
inline constexpr std::string_view ChaveCaminho = "CAMINHO";
inline constexpr std::string_view ChaveUsuario = "USUARIO";
inline constexpr std::string_view ChaveSenha = "SENHA";

// User and password are stored as Codifica of this width: 64 characters for up to 32.
inline constexpr int LarguraCodigoCaminhoIni = 32;

// Where the ERP database is and who logs into it, as kept in caminho.ini. User and password
// are plain here; the file holds them encoded.
struct CaminhoIni {
    std::string caminho; // location as the database client takes it: [host:]path
    std::string usuario;
    std::string senha;
    bool operator==(const CaminhoIni&) const = default;
};

// caminho.ini beside the executable: the file there whose name matches without letter case
// (installations copied from Windows often have "Caminho.ini"), or "caminho.ini" when there is
// none yet.
std::filesystem::path caminhoIniPadrao();

// Reads section DATABASEESTOQUE and decodes user and password. A missing file or key reads as
// empty; a hand-typed plain user or password decodes to some other text, as it always has.
CaminhoIni lerCaminhoIni(const std::filesystem::path& arquivo);

// Writes the three keys of DATABASEESTOQUE (location as typed, user and password encoded) and
// keeps every other section of the file, which is then its owner's alone (0600). Throws
// EncodingError for text that Windows-1252 cannot hold (nothing is written then) and
// std::runtime_error when the file cannot be saved.
void gravarCaminhoIni(const std::filesystem::path& arquivo, const CaminhoIni& valores);

} // namespace base
