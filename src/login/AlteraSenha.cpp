/*
 * Holds the password-change window's logic: the two field checks run on leaving each field and
 * again at OK, and OK then rewrites the user's stored password in a transaction of the main
 * connection. The form reads foco and novaSenha() after each call.
 */
#include "login/AlteraSenha.h"

#include "db/Query.h"
#include "db/TransactionScope.h"
#include "login/SenhaUsuario.h"

namespace login {

AlteraSenha::AlteraSenha(db::Connection& cnQuorvan, app::Prompts& prompts, std::string usuario)
    : cnQuorvan_(cnQuorvan), prompts_(prompts), usuario_(std::move(usuario)) {}

bool AlteraSenha::NovaSenhaExit2() {
    if (!NovaSenha.texto.empty())
        return true;
    prompts_.message(app::Icon::Warning, app::TituloAlerta, "Nova Senha não pode ficar em Branco !!!");
    foco = Campo::NovaSenha;
    return false;
}

bool AlteraSenha::ConfirmaSenhaExit2() {
    if (ConfirmaSenha.texto.empty()) {
        prompts_.message(app::Icon::Warning, app::TituloAlerta,
                         "Senha de Confirmação não pode ficar em Branco !!!");
        foco = Campo::ConfirmaSenha;
        return false;
    }
    if (ConfirmaSenha.texto != NovaSenha.texto) {
        prompts_.message(app::Icon::Warning, app::TituloAlerta,
                         "Senha de Confirmação diferente da Nova Senha !!!");
        // The mismatched confirmation is cleared so it must be typed again, while the new password
        // stays.
        ConfirmaSenha.texto.clear();
        foco = Campo::ConfirmaSenha;
        return false;
    }
    return true;
}

bool AlteraSenha::BtOkClick() {
    // The new password is checked first, so with both fields blank only its warning is shown.
    if (!NovaSenhaExit2() || !ConfirmaSenhaExit2())
        return false;
    try {
        // A user without a row skips the write, yet the call still returns true below.
        if (existeUsuario())
            grava();
    } catch (const std::exception& e) {
        prompts_.message(app::Icon::Warning, app::TituloAlerta,
                         std::string("Ocorreu um erro ao gravar a nova senha :") + "\r" + e.what());
        return false;
    }
    // Kept only after success, so a failed OK never hands the login a new password.
    novaSenha_ = NovaSenha.texto;
    return true;
}

bool AlteraSenha::existeUsuario() {
    db::Query consulta(cnQuorvan_);
    consulta.addLine("SELECT USUARIO");
    consulta.addLine(" FROM CADUSUA ");
    consulta.addLine("WHERE (USUARIO = :PUSUARIO)");
    consulta.param("PUSUARIO") = usuario_;
    consulta.open();
    return !consulta.eof();
}

void AlteraSenha::grava() {
    db::TransactionScope transacao(cnQuorvan_);
    db::Query atualiza(cnQuorvan_);
    atualiza.addLine("update CADUSUA set");
    atualiza.addLine("                    Senha = :PSenha");
    atualiza.addLine("where USUARIO = :PUsuario");
    // The column gets codificaSenha's result, not the typed text.
    atualiza.param("PSenha") = codificaSenha(NovaSenha.texto);
    atualiza.param("PUsuario") = usuario_;
    atualiza.execute();
    // Reached only when execute succeeds; an exception skips the commit and leaves the scope.
    transacao.commit();
}

} // namespace login
