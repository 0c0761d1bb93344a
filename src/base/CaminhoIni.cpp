/*
 * Finds, reads and writes caminho.ini in the executable's folder. Reading takes the three keys of
 * section DATABASEESTOQUE and decodes user and password; writing encodes both to
 * LarguraCodigoCaminhoIni before saving the file with private permission.
 */
#include "base/CaminhoIni.h"

#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "base/LocalizaArquivo.h"
#include "base/Paths.h"

namespace base {

std::filesystem::path caminhoIniPadrao() {
    const auto pasta = executableDir();
    // Without a match the lower-case name in the same folder is returned, so a later write creates
    // it there.
    return LocalizaArquivo(pasta, NomeArquivoCaminhoIni).value_or(pasta / NomeArquivoCaminhoIni);
}

CaminhoIni lerCaminhoIni(const std::filesystem::path& arquivo) {
    const IniFile ini(arquivo);
    return {
        .caminho = ini.readString(SecaoDatabaseEstoque, ChaveCaminho),
        .usuario = Decodifica(ini.readString(SecaoDatabaseEstoque, ChaveUsuario)),
        .senha = Decodifica(ini.readString(SecaoDatabaseEstoque, ChaveSenha)),
    };
}

void gravarCaminhoIni(const std::filesystem::path& arquivo, const CaminhoIni& valores) {
    IniFile ini(arquivo);
    ini.writeString(SecaoDatabaseEstoque, ChaveCaminho, valores.caminho);
    ini.writeString(SecaoDatabaseEstoque, ChaveUsuario, Codifica(valores.usuario, LarguraCodigoCaminhoIni));
    ini.writeString(SecaoDatabaseEstoque, ChaveSenha, Codifica(valores.senha, LarguraCodigoCaminhoIni));
    ini.save(Permissao::Privada);
}

} // namespace base
