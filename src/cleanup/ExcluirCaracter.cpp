#include "cleanup/ExcluirCaracter.h"

#include "cleanup/ExecutaLimpeza.h"

#include <string>

namespace cleanup {
namespace {

// One run at a time in the program: a run processes window messages, so another cleanup window
// can be opened and confirmed while it goes on.
bool runEmAndamento = false;

void chama(const std::function<void()>& f) {
    if (f)
        f();
}

} // namespace

ExcluirCaracter::ExcluirCaracter(const app::ContextoJanela& contexto) : contexto_(contexto) {}

void ExcluirCaracter::FormShow() {
    if (contexto_.janelaMostrada)
        contexto_.janelaMostrada(std::string(Titulo));
}

void ExcluirCaracter::btConfirmarClick() {
    const auto recusa = [this] {
        if (!runEmAndamento)
            return false;
        contexto_.prompts.message(app::Icon::Warning, app::TituloAlerta, MensagemEmAndamento);
        return true;
    };
    if (recusa())
        return;
    if (!contexto_.prompts.question(app::Icon::Question, TituloPergunta, Pergunta))
        return;
    if (recusa())
        return;
    ExecutaLimpeza();
}

void ExcluirCaracter::ExecutaLimpeza() {
    // Whatever the outcome: the screen back to normal, then the window closes.
    struct Fim {
        ExcluirCaracter& janela;
        ~Fim() {
            runEmAndamento = false;
            janela.executando_ = false;
            if (janela.tela_.ocupada)
                janela.tela_.ocupada(false);
            chama(janela.tela_.fecha);
        }
    };
    runEmAndamento = true;
    executando_ = true;
    Fim fim{*this};
    if (tela_.ocupada)
        tela_.ocupada(true);

    cleanup::ExecutaLimpeza(contexto_.conexao, [this](std::int64_t total, std::int64_t atual) {
        if (tela_.progresso)
            tela_.progresso(total, atual);
        if (atual % IntervaloMensagens == 1)
            chama(tela_.processaMensagens);
    });
    contexto_.prompts.message(app::Icon::Information, app::TituloInformacao, MensagemConcluida);
}

} // namespace cleanup
