/*
 * Shows the standard boxes through whatever Prompts service is installed, unless the program is
 * marked as a console one. Aviso and Informacao then run the focus callback even when no box was
 * shown. Confirma returns Yes at once for a console program. ConfirmaComFoco asks first and only
 * then moves the focus.
 */
#include "app/TMessageUtil.h"

#include "app/Prompts.h"


namespace app {
namespace {

bool programaConsole = false;

void daFoco(const TMessageUtil::Controle& controle) {
    if (controle)
        controle();
}

} // namespace

bool TMessageUtil::Aviso(std::string_view mensagem, const Controle& controle) {
    if (!programaConsole)
        prompts().message(Icon::Warning, TituloAviso, mensagem);
    daFoco(controle);
    return true;
}

bool TMessageUtil::Informacao(std::string_view mensagem, const Controle& controle) {
    if (!programaConsole)
        prompts().message(Icon::Information, TituloInformacao, mensagem);
    daFoco(controle);
    return true;
}

bool TMessageUtil::Confirma(std::string_view mensagem) {
    if (programaConsole)
        return true;
    return prompts().question(Icon::Question, TituloConfirma, mensagem);
}

bool TMessageUtil::ConfirmaComFoco(std::string_view mensagem, const Controle& controle) {
    // The question is answered before daFoco runs, so the focus moves only after the box has
    // closed.
    const bool resposta = Confirma(mensagem);
    daFoco(controle);
    return resposta;
}

void TMessageUtil::setProgramaConsole(bool console) {
    programaConsole = console;
}

} // namespace app
