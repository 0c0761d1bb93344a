#include "app/ConfCaminhoIni.h"

#include "base/CaminhoIni.h"
#include "base/Win1252.h"

#include <array>

namespace app {

ConfCaminhoIni::ConfCaminhoIni(Prompts& prompts, std::filesystem::path arquivo)
    : prompts_(prompts), arquivo_(std::move(arquivo)) {}

bool ConfCaminhoIni::BitBtn1Click() {
    auto escolhido = prompts_.openFile({}, FiltroArquivo);
    if (!escolhido)
        return false;
    Caminho = std::move(*escolhido);
    return true;
}

ConfCaminhoIni::Resultado ConfCaminhoIni::BtOkClick() {
    if (Caminho.empty()) {
        prompts_.message(Icon::Information, TituloInformacao, MensagemSemCaminho);
        return {false, Campo::Caminho};
    }
    if (Usuario.empty()) {
        prompts_.message(Icon::Information, TituloInformacao, MensagemSemUsuario);
        return {false, Campo::Usuario};
    }
    if (auto campo = campoNaoGravavel())
        return {false, campo};
    try {
        base::gravarCaminhoIni(arquivo_, {Caminho, Usuario, Senha});
    } catch (const std::exception& error) {
        prompts_.message(Icon::Information, TituloInformacao,
                         std::string(MensagemErroGravacao) + error.what());
    }
    return {true, std::nullopt};
}

// The file and the cipher hold Windows-1252 text. A character outside it would fail the write
// and end the program after a confusing connection error; say which field holds it instead and
// let the user correct it. The password's character is not repeated on screen.
std::optional<ConfCaminhoIni::Campo> ConfCaminhoIni::campoNaoGravavel() {
    struct Verificacao {
        Campo campo;
        const std::string& texto;
        std::string_view rotulo;
        bool mostraCaractere;
    };
    const std::array<Verificacao, 3> verificacoes{{
        {Campo::Caminho, Caminho, "Caminho Base Dados", true},
        {Campo::Usuario, Usuario, "Usuário", true},
        {Campo::Senha, Senha, "Senha", false},
    }};
    for (const auto& v : verificacoes) {
        try {
            (void)base::utf8ToWin1252(v.texto);
        } catch (const base::EncodingError& error) {
            std::string texto = "O campo " + std::string(v.rotulo) +
                                " contém caracteres que não podem ser gravados no arquivo caminho.ini.";
            if (v.mostraCaractere)
                texto += std::string("\r") + error.what();
            prompts_.message(Icon::Information, TituloInformacao, texto);
            return v.campo;
        }
    }
    return std::nullopt;
}

} // namespace app
