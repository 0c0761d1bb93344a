#pragma once

#include "conexao/DadosConexao.h"
#include "conexao/ErroConexao.h"
#include "db/Connection.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace conexao {

// The start of the text every front end shows when the main connection cannot be opened; the
// reason follows on the next line.
inline constexpr std::string_view TextoSemConexao = "Impossível conectar ao banco de dados pelo seguinte motivo: ";

// Values given in place of those of caminho.ini (the command line's --database, --user,
// --password). With all three the file is not read at all.
struct SubstitutosCaminhoIni {
    std::optional<std::string> caminho;
    std::optional<std::string> usuario;
    std::optional<std::string> senha;
};

// The caminho.ini a run works with, and the command line's substitutes for its connection. The
// console's is the file beside the executable; a command's is the one of --ini. Whatever a run
// reads or writes outside the database (its connections, the log keys, [EMAIL] CAFile) comes
// from this one file, so a command never mixes two databases' settings.
struct OrigemCaminhoIni {
    std::filesystem::path arquivo; // empty: beside the executable
    SubstitutosCaminhoIni substitutos;
    std::filesystem::path caminho() const;
};

// Why caminho.ini gives no usable connection; the text says what to do about it.
class ErroCaminhoIni : public ErroConexao {
public:
    enum class Motivo { ArquivoAusente, SemCaminho, CredenciaisNaoCodificadas };
    ErroCaminhoIni(Motivo motivo, const std::string& texto) : ErroConexao(texto), motivo_(motivo) {}
    Motivo motivo() const { return motivo_; }

private:
    Motivo motivo_;
};

// Where the main connection goes and as whom, from section DATABASEESTOQUE of the given
// caminho.ini (user and password decoded) with the substitutes put in. Refuses, as
// ErroCaminhoIni, a missing file, a missing location, and a user or password that does not
// decode to printable text (typed in clear instead of encoded), instead of sending the server a
// location or credentials that can only fail with a misleading message.
DadosConexao lerDadosCaminhoIni(const std::filesystem::path& arquivo, const SubstitutosCaminhoIni& substitutos = {});

// The parameters of a connection to the given database: dialect 1 and WIN1252.
db::ConnectionParams parametrosConexao(const DadosConexao& dados);

} // namespace conexao
