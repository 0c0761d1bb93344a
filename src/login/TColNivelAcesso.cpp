/*
 * Finds and replaces window access levels in a vector kept to one entry per window name, with
 * names compared without letter case.
 */
#include "login/TColNivelAcesso.h"

#include "base/Texto.h"

#include <algorithm>

namespace login {

TNivelAcesso TColNivelAcesso::buscaNivelAcesso(std::string_view form) const {
    const auto achado = std::ranges::find_if(
        itens_, [&](const TNivelAcesso& item) { return base::mesmoTexto(item.Form, form); });
    return achado != itens_.end() ? *achado : TNivelAcesso{0, std::string(form)};
}

void TColNivelAcesso::moveParaFim(TNivelAcesso nivel) {
    // Erasing before appending keeps at most one entry per window name.
    std::erase_if(itens_, [&](const TNivelAcesso& item) { return base::mesmoTexto(item.Form, nivel.Form); });
    itens_.push_back(std::move(nivel));
}

} // namespace login
