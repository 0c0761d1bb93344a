/*
 * Validates one date field through the program's prompts. The typed text is completed and a real
 * date is written back in its normal form; otherwise the user is warned, a wrong entry is emptied,
 * and the focus goes back to the field.
 */
#include "exportlog/ValidaData.h"

#include "app/CompletaData.h"

#include <string>

namespace exportlog {

bool ValidaData(CampoData& campo, std::string_view legenda, bool brancoPermitido, base::Data hoje,
                app::Prompts& prompts) {
    if (!campo.habilitado)
        return true;
    campo.texto = app::CompletaData(campo.texto, hoje, prompts);
    if (const auto data = base::converteData(campo.texto)) {
        campo.texto = base::formataData(*data);
        return true;
    }
    // Completion runs before this test, so a field counts as blank only when it is still empty
    // after CompletaData.
    if (campo.vazio() && brancoPermitido)
        return true;
    if (campo.vazio()) {
        prompts.message(app::Icon::Warning, app::TituloAlerta,
                        std::string(legenda) + " não pode ficar em branco.");
    } else {
        prompts.message(app::Icon::Warning, app::TituloAlerta, std::string(legenda) + " inválida.  ");
        campo.esvazia();
    }
    campo.daFoco();
    return false;
}

} // namespace exportlog
