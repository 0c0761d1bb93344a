#pragma once

#include "app/ContextoJanela.h"
#include "exportlog/CampoData.h"
#include "exportlog/ExclusaoItens.h"

#include <functional>
#include <string>
#include <string_view>

namespace exportlog {

// The purge window without its widgets: one date, a question, the purge in one transaction.
// The form copies the date in before each action and shows the caption and the cursor the
// logic asks for.
class EliminDados {
public:
    static constexpr std::string_view Legenda = "Exclusão de Itens";
    static constexpr std::string_view LegendaExcluindo = "Excluindo...";
    static constexpr std::string_view LegendaExcluidos = "Dados Excluídos...";
    static constexpr std::string_view LegendaErro = "ERRO...";
    static constexpr std::string_view LegendaData = "Data";
    static constexpr std::string_view Rotulo = "Excluir todos itens que já tenham sido sincronizados até:";
    static constexpr std::string_view MensagemConcluido = "Concluído.";
    static constexpr std::string_view MensagemErro = "Ocorreu um erro ao apagar os dados:";

    explicit EliminDados(const app::ContextoJanela& contexto);

    CampoData DataFim;
    std::string Caption{Legenda};

    // Shown to the user while the logic works: the wait cursor on (true) and off, and a new
    // caption (in Caption).
    std::function<void(bool espera)> cursorEspera;
    std::function<void()> legendaMudou;

    // Leaving the date field checks it only when it was left with Enter.
    bool DataFimExit(bool comEnter);
    // "OK": checks the date, asks, purges. True when the purge was done.
    bool BtOkClick();

    // What the last purge removed.
    const ContagemExclusao& contagem() const { return contagem_; }
    void setEsperaBloqueio(int segundos) { esperaBloqueio_ = segundos; }

private:
    bool ValidaDataFim();
    void recolheExcluidos();
    void mudaLegenda(std::string_view legenda);

    app::ContextoJanela contexto_;
    ContagemExclusao contagem_;
    int esperaBloqueio_ = EsperaBloqueioPadrao;
};

} // namespace exportlog
