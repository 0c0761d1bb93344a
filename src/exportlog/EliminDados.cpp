#include "exportlog/EliminDados.h"

#include "app/TMessageUtil.h"
#include "exportlog/ValidaData.h"
#include "integration/RecolheVersoesExcluidas.h"

namespace exportlog {
namespace {

// The wait cursor from here to the end of the scope, however it ends.
class CursorEspera {
public:
    explicit CursorEspera(const std::function<void(bool)>& mostra) : mostra_(mostra) {
        if (mostra_)
            mostra_(true);
    }
    ~CursorEspera() {
        if (mostra_)
            mostra_(false);
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    const std::function<void(bool)>& mostra_;
};

} // namespace

EliminDados::EliminDados(const app::ContextoJanela& contexto) : contexto_(contexto) {}

bool EliminDados::ValidaDataFim() {
    return ValidaData(DataFim, LegendaData, false, base::hoje(contexto_.relogio), contexto_.prompts);
}

bool EliminDados::DataFimExit(bool comEnter) {
    return !comEnter || ValidaDataFim();
}

void EliminDados::mudaLegenda(std::string_view legenda) {
    Caption = legenda;
    if (legendaMudou)
        legendaMudou();
}

// Nobody collects what the purge deleted before a reader meets it (the next opening of the
// configuration, a search here): the console has it collected beside it instead.
void EliminDados::recolheExcluidos() {
    if (contagem_.itens + contagem_.entregas == 0 || !contexto_.mantemEmSegundoPlano)
        return;
    contexto_.mantemEmSegundoPlano(integracao::RecolheVersoesExcluidasAoLado(contexto_.conexao.params()));
}

bool EliminDados::BtOkClick() {
    if (!ValidaDataFim())
        return false;
    const auto ate = base::converteData(DataFim.texto); // a date: the check wrote it back so
    const CursorEspera cursor(cursorEspera);
    if (!contexto_.prompts.question(app::Icon::Question, app::TituloConfirmacao,
                                    "Confirma a exclusão dos itens já sincronizados até " + DataFim.texto +
                                        " ?"))
        return false;
    mudaLegenda(LegendaExcluindo);
    try {
        contagem_ = ExcluiItensSincronizados(contexto_.conexao, *ate, esperaBloqueio_);
    } catch (const std::exception& erro) {
        // Rolled back by now: nothing was deleted, and the date stays for another try.
        contexto_.prompts.message(app::Icon::Warning, app::TMessageUtil::TituloAviso,
                                  std::string(MensagemErro) + "\r" + erro.what());
        mudaLegenda(LegendaErro);
        return false;
    }
    mudaLegenda(LegendaExcluidos);
    recolheExcluidos();
    DataFim.esvazia();
    contexto_.prompts.message(app::Icon::Information, app::TituloInformacao, MensagemConcluido);
    return true;
}

} // namespace exportlog
