#pragma once

#include "app/Prompts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The set-up window's work, without its widgets: asks where the ERP database is and as whom
// to log in, and writes caminho.ini. The form copies its fields in before each action.
class ConfCaminhoIni {
public:
    static constexpr std::string_view Titulo = "Configuração";
    static constexpr int TamanhoUsuario = 20;
    static constexpr int TamanhoSenha = 20;
    static constexpr std::string_view FiltroArquivo = "*.*|*.*";

    static constexpr std::string_view MensagemSemCaminho = "Informe o caminho da base de dados.";
    static constexpr std::string_view MensagemSemUsuario = "Informe o nome do usuário.";
    static constexpr std::string_view MensagemErroGravacao = "Erro ao gravar arquivo caminho.ini motivo: \r";

    enum class Campo { Caminho, Usuario, Senha };

    // What the form does after "&Ok": close, or keep the window open and focus a field.
    struct Resultado {
        bool fechar = false;
        std::optional<Campo> foco;
        bool operator==(const Resultado&) const = default;
    };

    ConfCaminhoIni(Prompts& prompts, std::filesystem::path arquivo);

    // The fields, as typed (never trimmed).
    std::string Caminho;
    std::string Usuario;
    std::string Senha;

    // "...": lets the user pick the database file; true when one was chosen (now in Caminho).
    bool BitBtn1Click();

    // "&Ok": checks the fields and writes the file.
    Resultado BtOkClick();

    const std::filesystem::path& arquivo() const { return arquivo_; }

private:
    std::optional<Campo> campoNaoGravavel();

    Prompts& prompts_;
    std::filesystem::path arquivo_;
};

} // namespace app
