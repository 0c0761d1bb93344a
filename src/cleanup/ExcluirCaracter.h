#pragma once

#include "app/ContextoJanela.h"
#include "cleanup/ClientesLimpeza.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace cleanup {

// The invalid-character removal window's work, without its widgets: asks, runs the cleanup of
// the customer records over the window's connection, keeps the window responsive and says when
// it is done. The form hands in what it does on screen (Tela) and forwards its events.
class ExcluirCaracter {
public:
    static constexpr std::string_view Titulo = "Retirar caracter inválido";
    static constexpr std::string_view TituloPergunta = "Confirmação.";
    static constexpr std::string_view Pergunta =
        "Será retirado caracteres inválidos da tabela de cliente. Confirma?";
    static constexpr std::string_view MensagemConcluida = "Concluída a retirada dos caracteres.";
    static constexpr std::string_view MensagemEmAndamento =
        "Já existe uma retirada de caracteres inválidos em andamento. Aguarde o seu término.";
    // Pending window messages are processed after the first row and then after every 50th.
    static constexpr std::int64_t IntervaloMensagens = 50;

    // What the window does on screen while it works.
    struct Tela {
        std::function<void(bool)> ocupada;       // busy cursor and both buttons disabled, or back
        ProgressoLimpeza progresso;              // the gauge: 0 to total
        std::function<void()> processaMensagens; // repaints, and lets the user reach other windows
        std::function<void()> fecha;             // closes the window
    };

    explicit ExcluirCaracter(const app::ContextoJanela& contexto);

    void setTela(Tela tela) { tela_ = std::move(tela); }

    // Reports the caption (the usage reports).
    void FormShow();

    // "Con&firmar": on Yes, the run (ExecutaLimpeza), after which the window closes whatever
    // the outcome; a failure then leaves as ErroLimpeza for the default error display. Refused
    // with a warning while a run of any window is under way: two runs never interleave.
    void btConfirmarClick();

    // While true the window must not close: a close request waits for the end of the run,
    // which closes the window anyway.
    bool executando() const { return executando_; }

private:
    void ExecutaLimpeza();

    app::ContextoJanela contexto_;
    Tela tela_;
    bool executando_ = false;
};

} // namespace cleanup
