#pragma once

#include "app/Prompts.h"
#include "db/Connection.h"
#include "login/Controle.h"

#include <optional>
#include <string>
#include <string_view>

namespace login {

// The password change ("Altera Senha"), opened from the login window once the typed password
// matched the stored one: the new password twice, and the stored form written in a transaction
// of the main connection.
class AlteraSenha {
public:
    static constexpr std::string_view Caption = "Altera Senha";
    static constexpr std::size_t TamanhoSenha = 8;

    enum class Campo { NovaSenha, ConfirmaSenha };

    AlteraSenha(db::Connection& cnQuorvan, app::Prompts& prompts, std::string usuario);

    Controle NovaSenha;
    Controle ConfirmaSenha;
    // The field the logic gave the focus to; the form moves it there and clears this.
    std::optional<Campo> foco;

    // Field checks, on leaving a field with Enter and again at OK; false with a warning and the
    // focus back in the field.
    bool NovaSenhaExit2();
    bool ConfirmaSenhaExit2();

    // OK: both checks, then the stored password rewritten when the user has a row (nothing is
    // written without one). True when the window may close: the login's password field then
    // gets novaSenha(). A failed write is rolled back and shown, and the window stays.
    bool BtOkClick();

    // The password as typed (upper case, at most 8 characters), once OK succeeded.
    const std::string& novaSenha() const { return novaSenha_; }

private:
    bool existeUsuario();
    void grava();

    db::Connection& cnQuorvan_;
    app::Prompts& prompts_;
    std::string usuario_;
    std::string novaSenha_;
};

} // namespace login
