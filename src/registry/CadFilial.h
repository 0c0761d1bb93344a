#pragma once

#include "app/TMessageUtil.h"
#include "db/Connection.h"
#include "registry/GravaFiliais.h"
#include "registry/LinhaFilial.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace registry {

// The work of the window "Filiais para Sincronização", without its widgets: which branches
// (or, when the integration runs through the web service, which POS machines of each branch)
// are targets of synchronisation, one IGFMAQUINA row each. The form copies its fields and
// ticks in before each action and shows the state back after it.
class CadFilial {
public:
    static constexpr std::string_view Titulo = "Filiais para Sincronização";
    static constexpr int AlturaMaquinas = 445;
    static constexpr int AlturaFiliais = 388;
    static constexpr int TamanhoFilial = 2;

    static constexpr std::string_view MensagemInformeFilialMaquina =
        "Para continuar é necessário informar uma Filial e uma Máquina.";
    static constexpr std::string_view MensagemFilialValida =
        "Para continuar é necessário informar uma Filial válida.";
    static constexpr std::string_view MensagemFilialNaoCadastrada = "Filial não cadastrada.";
    static constexpr std::string_view MensagemModoMudou =
        "O modo da integração (PARAWEB.UTILIZAINTEGWEBSERVICE) mudou depois que a janela foi aberta. "
        "Nada foi gravado: feche a janela e abra-a novamente.";

    enum class Modo {
        Filiais,  // a target is a whole branch; the list shows every branch
        Maquinas, // a target is a branch and POS machine pair; the list shows the registered pairs
    };

    explicit CadFilial(db::Connection& cnQuorvan);

    // The opening: reads the branches, finds the mode, builds the list, then adds ULTIMOID,
    // ULTIDSERVER and the index IDXINTMAQIDSINC where missing. The first failure stops it and
    // is raised; what was built until then stays (listaCompleta() tells whether the list is).
    void FormCreate();

    Modo modo() const { return modo_; }
    int altura() const { return modo_ == Modo::Maquinas ? AlturaMaquinas : AlturaFiliais; }
    bool listaCompleta() const { return listaCompleta_; }

    // The branches in name order, and the entries of the branch combo built from them.
    const std::vector<Filial>& Filiais() const { return filiais_; }
    std::vector<std::string> itensFilial() const;
    // The machine combo: "001" to "999".
    static std::vector<std::string> itensCodMaquina();

    // The branch whose code is the given text (blanks around either ignored); null when none.
    const Filial* LocalizaFilial(std::string_view codigo) const;

    // The list and the entry row, as the form shows them. cmbFilial and cmbCodMaquina hold
    // the chosen entry's text, empty when nothing is chosen.
    std::vector<Linha> Lista;
    std::string edtFilial;
    std::string cmbFilial;
    std::string cmbCodMaquina;
    // Puts the focus back into the branch code after a warning (the form's part).
    app::TMessageUtil::Controle focoFilial;

    // "Adicionar": appends an unticked line for the branch of the code and the chosen machine
    // (machine mode only), or warns. True when a line was added.
    bool btnAdicionarClick();
    // Appends a line for a branch and machine code as it is; returns it.
    Linha& AdicionaLinha(const Filial& filial, std::string_view maquina, bool marcada);
    // Leaving the branch code: selects its branch in the combo, or warns and empties it.
    void edtFilialExit();
    // Leaving the branch combo: the code of the chosen branch goes into the code field.
    void cmbFilialExit();
    // "Marcar todas as filiais": switched on, ticks every line; switched off, changes nothing.
    void chkMarcarClick(bool marcado);
    // What the list asks to change since the window opened: each target whose last line
    // (the later of two lines naming one target decides) is ticked but was not at the opening,
    // or unticked but was; in the order of those lines.
    std::vector<Alteracao> Alteracoes() const;
    // "&Ok": stores those changes (GravaFiliais or GravaFiliaisMaquinas), so that targets the
    // administrator left alone keep their rows whatever others stored meanwhile; raises
    // registry::Erro with nothing stored when it cannot.
    void BtOkClick();

private:
    void carregaFiliais();
    void listaMaquinas();
    void listaFiliais();
    using Alvo = std::pair<std::string, std::string>; // MAQUINA, MAQUINAECF
    static Alvo alvo(const Linha& linha) { return {linha.filial, linha.maquina}; }

    db::Connection& cnQuorvan_;
    schema::TRotinasComunsConfiguracao rotinas_;
    std::vector<Filial> filiais_;
    std::set<Alvo> registradasAoAbrir_; // the targets ticked when the list was built
    Modo modo_ = Modo::Filiais;
    bool listaCompleta_ = false;
};

} // namespace registry
