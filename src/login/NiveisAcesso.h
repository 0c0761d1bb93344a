#pragma once

#include "app/MemTable.h"
#include "app/Prompts.h"
#include "db/Connection.h"
#include "login/AcessosSistema.h"
#include "login/ItemMenu.h"
#include "login/TSessao.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace login {

// What the level loading needs of the login window it runs in.
class TelaNiveisAcesso {
public:
    virtual ~TelaNiveisAcesso() = default;

    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // Lets the window repaint while the levels load.
    virtual void processaMensagens() = 0;
    // Disables the window's entry fields and buttons.
    virtual void desabilitaEntradas() = 0;
};

// How a login turns the ERP's access tables into the enabled items of the main menu, rows of
// the shell's access table and the session's access list.
class NiveisAcesso {
public:
    // Who logs in: the login's user field as typed, and the Alfa of the user's row.
    struct Usuario {
        std::string nome;
        std::string alfa;
    };

    // `tabela` is the shell's access table (FORM, NIVEL), kept for the life of the program.
    NiveisAcesso(db::Connection& cnQuorvan, std::string sistema, Usuario usuario,
                 const AcessosSistema& acessos, app::MemTable& tabela, TSessao& sessao,
                 TelaNiveisAcesso& tela, app::Prompts& prompts);

    static constexpr std::string_view TextoProgresso = "Configurando Níveis de Acessos";

    // The user's module-wide access to the system in ACESSOMODULO (1: every item); 0 without a
    // row. A failing query is thrown as Erro naming the user and the system, with the reason.
    int TipoAcessoModulo();

    // Users who get every item whatever ACESSOS says: PRIMUS, TUTOR, Alfa "73948", or
    // TipoAcessoModulo 1. Asked of the database once.
    bool acessoTotal();

    // Grants the levels under the menu's root: disables the window's entries, shows progress in
    // its caption when asked (the users with full access need none), clears the session's levels
    // and walks the menu. A menu item the levels cannot be granted for (a name longer than the 8
    // characters ACESSOS keeps, or no hint naming its windows) is shown as an error and gives
    // false: the program cannot go on with such a menu and must end.
    bool PCarregaOpcoes(bool mostraProgresso, ItemMenu& raiz);

    // Walks the items under the given one, enabling each leaf the user has a level for and each
    // submenu with such a leaf below it; the exit item stays enabled. True when any leaf below
    // was enabled. Throws ItemMenuInvalido for an item the levels cannot be granted for.
    bool PHabilitaMenu(ItemMenu& item);

    class ItemMenuInvalido : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // One step of the caption's animation: the progress text with one, two, three and no dots
    // in turn.
    void AvancaProgressoNiveis();

private:
    std::string nivelDe(const ItemMenu& folha);
    void registraJanelas(const std::string& hint, const std::string& nivel);
    void registra(const std::string& form, const std::string& nivel);

    db::Connection& cnQuorvan_;
    std::string sistema_;
    Usuario usuario_;
    const AcessosSistema& acessos_;
    app::MemTable& tabela_;
    TSessao& sessao_;
    TelaNiveisAcesso& tela_;
    app::Prompts& prompts_;
    std::optional<bool> acessoTotal_;
};

} // namespace login
