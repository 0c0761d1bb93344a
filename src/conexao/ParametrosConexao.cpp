/*
 * Reads the main connection's settings from one caminho.ini, lets command-line substitutes
 * override single fields, and turns the result into driver parameters. lerDadosCaminhoIni checks,
 * in this order, that the file exists, that credentials present in it are encoded, and that a
 * location results. Each refusal is an ErroCaminhoIni carrying a Motivo, so callers can tell the
 * cases apart. parametrosConexao only copies the three fields.
 */
#include "conexao/ParametrosConexao.h"

#include "base/CaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"

#include <fmt/format.h>

namespace conexao {
namespace {

// A credential typed in clear decodes to garbage (or to nothing) that the server can only
// refuse with a misleading message.
bool credencialEmClaro(const base::IniFile& ini, std::string_view chave) {
    // The raw value in the file is checked, not the decoded one that lerCaminhoIni returned.
    const std::string valor = ini.readString(base::SecaoDatabaseEstoque, chave);
    return !valor.empty() && !base::EhCodificado(valor);
}

} // namespace

std::filesystem::path OrigemCaminhoIni::caminho() const {
    return arquivo.empty() ? base::caminhoIniPadrao() : arquivo;
}

DadosConexao lerDadosCaminhoIni(const std::filesystem::path& arquivo, const SubstitutosCaminhoIni& substitutos) {
    DadosConexao dados;
    // With all three substitutes the file is skipped entirely, so even a missing caminho.ini is no
    // error.
    if (!(substitutos.caminho && substitutos.usuario && substitutos.senha)) {
        std::error_code ec;
        // The error_code overload keeps a filesystem failure from throwing; such a case counts as
        // an absent file.
        if (!std::filesystem::exists(arquivo, ec))
            throw ErroCaminhoIni(ErroCaminhoIni::Motivo::ArquivoAusente,
                                 fmt::format("Arquivo {} não encontrado.", arquivo.string()));
        const base::CaminhoIni lido = base::lerCaminhoIni(arquivo);
        dados = {lido.caminho, lido.usuario, lido.senha};
        const base::IniFile ini(arquivo);
        // A credential that a substitute replaces is not checked, so a clear-text password in the
        // file does not block --password.
        if ((!substitutos.usuario && credencialEmClaro(ini, base::ChaveUsuario)) ||
            (!substitutos.senha && credencialEmClaro(ini, base::ChaveSenha)))
            throw ErroCaminhoIni(
                ErroCaminhoIni::Motivo::CredenciaisNaoCodificadas,
                fmt::format("O usuário e a senha da seção [{}] do arquivo {} não estão na forma codificada "
                            "(foram digitados como texto?). Grave-os pela janela de configuração do console "
                            "ou com: integweb write-ini --database CAMINHO --user USUARIO --password SENHA",
                            base::SecaoDatabaseEstoque, arquivo.string()));
    }
    if (substitutos.caminho)
        dados.caminho = *substitutos.caminho;
    if (substitutos.usuario)
        dados.usuario = *substitutos.usuario;
    if (substitutos.senha)
        dados.senha = *substitutos.senha;
    // Checked after substitution: a --database value rescues a file without Caminho, while an
    // empty substitute still fails.
    if (dados.caminho.empty())
        throw ErroCaminhoIni(ErroCaminhoIni::Motivo::SemCaminho,
                             fmt::format("O arquivo {} não informa o caminho do banco de dados: falta a chave {} "
                                         "da seção [{}].",
                                         arquivo.string(), base::ChaveCaminho, base::SecaoDatabaseEstoque));
    return dados;
}

db::ConnectionParams parametrosConexao(const DadosConexao& dados) {
    db::ConnectionParams parametros; // dialect 1 and WIN1252 are the layer's defaults
    parametros.database = dados.caminho;
    parametros.user = dados.usuario;
    parametros.password = dados.senha;
    return parametros;
}

} // namespace conexao
