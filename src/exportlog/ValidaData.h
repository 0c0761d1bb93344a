#pragma once

#include "app/Prompts.h"
#include "base/Datas.h"
#include "exportlog/CampoData.h"

#include <string_view>

namespace exportlog {

// Checks one date field; true when it is acceptable. The text is completed (CompletaData) and,
// when it is a date, written back as "dd/mm/yyyy". An empty field is refused with "<legenda> não
// pode ficar em branco." unless blanks are allowed; anything else that is no date with
// "<legenda> inválida.  " and emptied. The refused field gets the focus. A disabled field is
// not checked.
bool ValidaData(CampoData& campo, std::string_view legenda, bool brancoPermitido, base::Data hoje,
                app::Prompts& prompts);

} // namespace exportlog
