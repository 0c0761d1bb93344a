/*
 * Turns the access tables into menu state for one login. PCarregaOpcoes clears the session's
 * levels and walks the menu through PHabilitaMenu, which asks nivelDe for each leaf's level. For
 * each granted leaf, registraJanelas and registra write its windows into both the shell's table
 * and the session. The full-access answer is cached in acessoTotal_ after its first success. The
 * window is reached only through TelaNiveisAcesso, whose caption also carries the progress dots.
 */
#include "login/NiveisAcesso.h"

#include "base/ComContexto.h"
#include "base/Texto.h"
#include "base/Utf8.h"
#include "db/Query.h"
#include "login/Erro.h"

namespace login {
namespace {

constexpr std::string_view HintSair = "Sair";
constexpr std::string_view AlfaAcessoTotal = "73948";
constexpr std::size_t TamanhoOpcaoMenu = 8;

// Both an empty level (no row) and "0" leave the leaf disabled.
bool semAcesso(std::string_view nivel) {
    return nivel.empty() || nivel == "0";
}

} // namespace

NiveisAcesso::NiveisAcesso(db::Connection& cnQuorvan, std::string sistema, Usuario usuario,
                           const AcessosSistema& acessos, app::MemTable& tabela, TSessao& sessao,
                           TelaNiveisAcesso& tela, app::Prompts& prompts)
    : cnQuorvan_(cnQuorvan), sistema_(std::move(sistema)), usuario_(std::move(usuario)), acessos_(acessos),
      tabela_(tabela), sessao_(sessao), tela_(tela), prompts_(prompts) {}

int NiveisAcesso::TipoAcessoModulo() {
    const std::string contexto = "Falha ao buscar o acesso do usuário \"" + usuario_.nome +
                                 "\" ao sistema \"" + sistema_ + "\"." + std::string(QuebraLinha);
    // Coalesce turns a null TipoAcesso into 0, and a missing row also gives 0, so only a stored 1
    // grants full access.
    return base::comContexto<Erro>(contexto, [&] {
        db::Query consulta(cnQuorvan_);
        consulta.addLine(
            "Select Coalesce(TipoAcesso,0) as TipoAcesso From AcessoModulo Where SistemaC =:PSistemaC ");
        consulta.addLine(
            "                                             And Usuario  =:PUsuario                     ");
        consulta.param("PSistemaC") = sistema_;
        consulta.param("PUsuario") = usuario_.nome;
        consulta.open();
        return consulta.eof() ? 0 : static_cast<int>(consulta.field("TipoAcesso").asInt());
    });
}

bool NiveisAcesso::acessoTotal() {
    // Short-circuit order: the database is queried only for users matched neither by name nor by
    // Alfa.
    if (!acessoTotal_)
        acessoTotal_ = usuario_.nome == "PRIMUS" || usuario_.nome == "TUTOR" ||
                       usuario_.alfa == AlfaAcessoTotal || TipoAcessoModulo() == 1;
    return *acessoTotal_;
}

bool NiveisAcesso::PCarregaOpcoes(bool mostraProgresso, ItemMenu& raiz) {
    // Asked before anything changes, so that a failing query leaves the session as it was.
    acessoTotal();
    // Nothing in this method enables the entries again, whether it succeeds or fails.
    tela_.desabilitaEntradas();
    if (mostraProgresso) {
        tela_.setCaption(std::string(TextoProgresso) + "...");
        tela_.processaMensagens();
    }
    // The session holds only the levels this walk grants; the shell's table is not cleared here
    // and keeps its earlier rows.
    sessao_.limpaNiveisAcesso();
    try {
        // The root is enabled only when some leaf below it was; otherwise it keeps whatever state
        // it had.
        if (PHabilitaMenu(raiz))
            raiz.setEnabled(true);
    } catch (const ItemMenuInvalido& e) {
        prompts_.message(app::Icon::Error, app::TituloInformacao, e.what());
        return false;
    }
    return true;
}

bool NiveisAcesso::PHabilitaMenu(ItemMenu& item) {
    bool habilitou = false;
    for (std::size_t i = 0; i < item.quantidadeFilhos(); ++i) {
        ItemMenu& filho = item.filho(i);
        // Each child is disabled first and enabled again only by the steps below, so no item is
        // left enabled from an earlier login.
        filho.setEnabled(false);
        if (filho.quantidadeFilhos() == 0) {
            const std::string nivel = nivelDe(filho);
            // Name length and hint are checked only for leaves that have a level, so a malformed
            // item the user cannot reach does not stop the login.
            if (!semAcesso(nivel)) {
                const std::string nome = base::maiusculas(filho.nome());
                const std::string hint = filho.hint();
                if (base::contaCaracteres(nome) > TamanhoOpcaoMenu)
                    throw ItemMenuInvalido("O item de menu " + nome + ": " + filho.caption() +
                                           " possui mais de 8 caracteres." + std::string(QuebraLinha) +
                                           "Altere esse item para iniciar o sistema.");
                // A hint of "Sair" registers no window, but it still enables the leaf and its
                // parent and counts toward the result.
                if (!hint.empty()) {
                    if (hint != HintSair)
                        registraJanelas(hint, nivel);
                    filho.setEnabled(true);
                    item.setEnabled(true);
                    AvancaProgressoNiveis();
                    habilitou = true;
                } else if (filho.caption() != "-") {
                    throw ItemMenuInvalido("O item de menu " + nome + ": " + filho.caption() +
                                           " Está sem o hint definido." + std::string(QuebraLinha) +
                                           " Preencha o campo hint com o nome do form.");
                }
            }
        } else if (PHabilitaMenu(filho)) {
            filho.setEnabled(true);
            item.setEnabled(true);
            habilitou = true;
        }
        // The exit item is enabled whatever its level, but when it has none its parent is not
        // enabled through it.
        if (filho.hint() == HintSair)
            filho.setEnabled(true);
    }
    return habilitou;
}

std::string NiveisAcesso::nivelDe(const ItemMenu& folha) {
    // Full-access users get level "3" for every leaf, and acessos_ is not asked.
    if (acessoTotal())
        return "3";
    return acessos_.nivel(usuario_.nome, sistema_, base::maiusculas(folha.nome()));
}

// Every window the hint names gets the level; the last one only when the table has no row for
// it yet (an item that repeats another's window does not record it twice).
void NiveisAcesso::registraJanelas(const std::string& hint, const std::string& nivel) {
    // Example: the hint "FrmA;frmB;FrmC" registers FRMA and FRMB, then FRMC only when FORM has no
    // FRMC row.
    std::string_view resto = hint;
    for (auto separador = resto.find(';'); separador != std::string_view::npos; separador = resto.find(';')) {
        registra(base::maiusculas(resto.substr(0, separador)), nivel);
        resto.remove_prefix(separador + 1);
    }
    const std::string ultima = base::maiusculas(resto);
    if (!tabela_.locate("FORM", ultima))
        registra(ultima, nivel);
}

void NiveisAcesso::registra(const std::string& form, const std::string& nivel) {
    // "A;;B" or a trailing ";" names no window.
    if (form.empty())
        return;
    // The shell's table gets (form, level), while the session's call takes the level first.
    tabela_.append({form, nivel});
    sessao_.setNivelAcesso(nivel, form);
}

void NiveisAcesso::AvancaProgressoNiveis() {
    static constexpr std::string_view Pontos[] = {".", "..", "...", ""};
    // At most three characters are taken, so ja stays within Pontos' four entries. A caption
    // ending in "..." gives ja 3, and the next caption has no dots.
    const std::size_t ja = base::contaCaracteres(base::caracteres(tela_.caption(), 30, 3));
    tela_.setCaption(std::string(TextoProgresso) + std::string(Pontos[ja]));
    tela_.processaMensagens();
}

} // namespace login
