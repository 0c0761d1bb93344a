#pragma once

#include "app/TMessageUtil.h"

#include <string>
#include <string_view>

namespace exportlog {

// A day/month/year field as the date checks see it: the form copies its text in, the checks
// complete or empty it, and the form writes it back.
struct CampoData {
    // What the masked field "!99/99/9999;1;_" reads when nothing is typed in it.
    static constexpr std::string_view TextoVazio = "  /  /    ";

    std::string texto{TextoVazio};
    bool habilitado = true;
    // Gives the field the focus (bringing its tab page to the front first); may be empty.
    app::TMessageUtil::Controle foco;

    // Nothing typed: only blanks and the mask's slashes.
    bool vazio() const { return texto.find_first_not_of(" /") == std::string::npos; }
    void esvazia() { texto = TextoVazio; }
    void daFoco() const {
        if (foco)
            foco();
    }
};

} // namespace exportlog
