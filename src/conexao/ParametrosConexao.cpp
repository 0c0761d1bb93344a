#include "conexao/ParametrosConexao.h"

#include "base/CaminhoIni.h"

#include <algorithm>
#include <fmt/format.h>

namespace conexao {
namespace {

// A credential read back from its code: what Codifica wrote decodes to the text typed, while
// a clear text decodes to control characters or nothing at all.
bool textoImprimivel(std::string_view texto) {
    return !texto.empty() &&
           std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; });
}

} // namespace

DadosConexao lerDadosCaminhoIni(const std::filesystem::path& arquivo, const SubstitutosCaminhoIni& substitutos) {
    DadosConexao dados;
    if (!(substitutos.caminho && substitutos.usuario && substitutos.senha)) {
        std::error_code ec;
        if (!std::filesystem::exists(arquivo, ec))
            throw ErroCaminhoIni(ErroCaminhoIni::Motivo::ArquivoAusente,
                                 fmt::format("Arquivo {} não encontrado.", arquivo.string()));
        const base::CaminhoIni ini = base::lerCaminhoIni(arquivo);
        dados = {ini.caminho, ini.usuario, ini.senha};
        const bool usuarioDoArquivo = !substitutos.usuario, senhaDoArquivo = !substitutos.senha;
        if ((usuarioDoArquivo && !ini.usuario.empty() && !textoImprimivel(ini.usuario)) ||
            (senhaDoArquivo && !ini.senha.empty() && !textoImprimivel(ini.senha)))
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
