/*
 * Gathers the business connection's location and credentials from environment variables, from
 * files found beside the executable and from the BDE alias file. Each later source overwrites
 * fields an earlier one filled. Each helper reads one source into a shared DadosConexao.
 * LeDadosConexao calls them in a fixed order and remembers whether the alias was missing, so that
 * it fails only after QuorvanCheckout.ini has had its chance to supply everything. Trimming treats
 * control characters as blanks, and coded credentials go through base::Decodifica or
 * base::DecodificaDecimal.
 */
#include "conexao/DadosConexao.h"

#include "base/CriptografiaUtil.h"
#include "base/FileIo.h"
#include "base/IniFile.h"
#include "base/LocalizaArquivo.h"
#include "base/Paths.h"
#include "base/Win1252.h"
#include "conexao/ErroConexao.h"
#include "db/BdeDatabase.h"

#include <cstdlib>
#include <fmt/format.h>
#include <optional>
#include <stdexcept>

namespace conexao {
namespace {

constexpr std::string_view AliasQuorvan = "QUORVAN";
// Counted in characters, not bytes: primeirosCaracteres walks UTF-8 sequences.
constexpr std::size_t TamanhoMaximoLocalAlias = 255;

// As the Windows program trimmed: every control character and blank at either end.
std::string apara(std::string_view texto) {
    // Bytes 0 to 32 count as blank. The unsigned cast keeps UTF-8 bytes, which are above 127, from
    // being taken as blanks.
    const auto branco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!texto.empty() && branco(texto.front()))
        texto.remove_prefix(1);
    while (!texto.empty() && branco(texto.back()))
        texto.remove_suffix(1);
    return std::string(texto);
}

bool emBranco(std::string_view texto) {
    return apara(texto).empty();
}

std::string variavel(const char* nome) {
    const char* valor = std::getenv(nome);
    return valor ? valor : "";
}

// At most `limite` characters of a UTF-8 text, never splitting one.
std::string primeirosCaracteres(const std::string& texto, std::size_t limite) {
    std::size_t caracteres = 0;
    // Each byte that is not a continuation byte (10xxxxxx) starts a character, and the text is cut
    // just before the (limite+1)-th start. Example: "ação" with limite 2 has starts at bytes 0, 1
    // and 3, so it returns the first 3 bytes, "aç".
    for (std::size_t i = 0; i < texto.size(); ++i)
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 && ++caracteres > limite)
            return texto.substr(0, i);
    return texto;
}

// Environment values are taken only as a complete set: if any of the three is blank after
// trimming, dados is left untouched.
void leAmbiente(DadosConexao& dados) {
    DadosConexao lidos{apara(variavel("CAMINHOBANCOQUORVAN")), apara(variavel("USUARIOBANCOQUORVAN")),
                       apara(variavel("SENHABANCOQUORVAN"))};
    if (!lidos.caminho.empty() && !lidos.usuario.empty() && !lidos.senha.empty())
        dados = std::move(lidos);
}

DadosConexao leSecao(const base::IniFile& ini, std::string_view secao) {
    return {ini.readString(secao, "Caminho"), ini.readString(secao, "Usuario"),
            ini.readString(secao, "Senha")};
}

void leCaminhoIni(const std::filesystem::path& arquivo, DadosConexao& dados) {
    const base::IniFile ini(arquivo);
    // DATABASEESTOQUE is read only when all three DATABASENF keys come back empty; one missing key
    // in DATABASENF does not switch sections.
    dados = leSecao(ini, "DATABASENF");
    if (dados.caminho.empty() && dados.usuario.empty() && dados.senha.empty())
        dados = leSecao(ini, "DATABASEESTOQUE");
    // A blank-only value is not decoded and keeps its untrimmed text.
    if (!emBranco(dados.usuario))
        dados.usuario = base::Decodifica(dados.usuario);
    if (!emBranco(dados.senha))
        dados.senha = base::Decodifica(dados.senha);
}

// The first line of a text file written by Windows programs (Windows-1252).
std::string primeiraLinha(const std::filesystem::path& arquivo) {
    const std::string conteudo = base::readFileIfExists(arquivo).value_or("");
    // The raw bytes are cut at the first CR or LF before conversion. A missing file gives an empty
    // location.
    return base::win1252ToUtf8(conteudo.substr(0, conteudo.find_first_of("\r\n")));
}

// The location given by the alias's first line, after its "=": the old BDE alias parameters.
// A line without "=" gives no location; a missing alias gives nothing.
std::optional<std::string> localDoAlias() {
    const std::string linha = db::BdeDatabase::firstAliasLine(std::string(AliasQuorvan));
    if (linha.empty())
        return std::nullopt;
    const auto igual = linha.find('=');
    if (igual == std::string::npos)
        return std::string{};
    // Example: a line "PATH = C:\Dados\BASE.FDB " yields "C:\Dados\BASE.FDB", then it is cut to
    // 255 characters.
    return primeirosCaracteres(apara(linha.substr(igual + 1)), TamanhoMaximoLocalAlias);
}

void loginDoAdministrador(DadosConexao& dados) {
    dados.usuario = UsuarioAdministrador;
    dados.senha = SenhaPadraoAdministrador;
}

void leQuorvanIni(const std::filesystem::path& arquivo, DadosConexao& dados) {
    const base::IniFile ini(arquivo);
    const std::string usuario = ini.readString("Conexao", "Usuario");
    const std::string senha = ini.readString("Conexao", "Senha");
    // Unlike Caminho.ini, a blank value here becomes the administrator login instead of being
    // kept.
    dados.usuario = emBranco(usuario) ? std::string(UsuarioAdministrador) : base::Decodifica(usuario);
    dados.senha = emBranco(senha) ? std::string(SenhaPadraoAdministrador) : base::Decodifica(senha);
}

void leQuorvanCheckoutIni(const std::filesystem::path& arquivo, DadosConexao& dados) {
    const base::IniFile ini(arquivo);
    // Replaces all three fields, the location included, even when the section's Caminho is empty.
    dados = leSecao(ini, "CONEXAO");
    if (emBranco(dados.usuario))
        dados.usuario = UsuarioAdministrador;
    // A trailing remainder of one or two characters is not a group and is left out.
    dados.senha = emBranco(dados.senha)
                      ? std::string(SenhaPadraoAdministrador)
                      : base::DecodificaDecimal(dados.senha, static_cast<int>(dados.senha.size() / 3));
}

} // namespace

DadosConexao LeDadosConexao() {
    try {
        DadosConexao dados;
        // Read first, so that every file source below can overwrite it.
        leAmbiente(dados);

        const auto pasta = base::executableDir();
        bool semAlias = false;
        // Caminho.ini and Caminho.Dir replace even complete environment values. The alias is
        // consulted only when neither file exists and the environment gave nothing.
        if (const auto caminhoIni = base::LocalizaArquivo(pasta, "Caminho.ini")) {
            leCaminhoIni(*caminhoIni, dados);
        } else if (const auto caminhoDir = base::LocalizaArquivo(pasta, "Caminho.Dir")) {
            dados.caminho = primeiraLinha(*caminhoDir);
            loginDoAdministrador(dados);
        } else if (dados.caminho.empty() && dados.usuario.empty() && dados.senha.empty()) {
            const auto local = localDoAlias();
            // nullopt marks a missing alias. An alias line without "=" gives an empty location but
            // no error.
            semAlias = !local;
            dados.caminho = local.value_or("");
            loginDoAdministrador(dados);
        }

        // Changes only the user and password, so the location from the earlier sources stays.
        if (const auto quorvanIni = base::LocalizaArquivo(pasta, "Quorvan.ini"))
            leQuorvanIni(*quorvanIni, dados);
        if (const auto checkoutIni = base::LocalizaArquivo(pasta, "QuorvanCheckout.ini"))
            leQuorvanCheckoutIni(*checkoutIni, dados);
        // The missing alias matters only when QuorvanCheckout.ini did not replace what it would
        // have given: a checkout machine needs no alias.
        else if (semAlias)
            throw std::runtime_error(fmt::format("Alias '{}' não encontrado no arquivo {}.", AliasQuorvan,
                                                 db::BdeDatabase::aliasFile().string()));
        // Returned as found, an empty location included, for example from a Caminho.Dir whose
        // first line is empty.
        return dados;
    } catch (const std::exception& e) {
        // Every std::exception from the readers, including the alias error above, gets this
        // prefix, with \r separating it from the reason.
        throw ErroConexao(std::string("Não foi possível conectar ao banco de dados. \r") + e.what());
    }
}

} // namespace conexao
