#pragma once

#include "login/TNivelAcesso.h"

#include <string_view>
#include <vector>

namespace login {

// The session's access levels, one entry per window, the most recently set last.
class TColNivelAcesso {
public:
    // The entry of that window (names compared without letter case), or, when there is none, a
    // new entry with that name and level 0 that is not in the list.
    TNivelAcesso buscaNivelAcesso(std::string_view form) const;

    // Appends the entry, dropping an earlier one of the same window.
    void moveParaFim(TNivelAcesso nivel);

    const std::vector<TNivelAcesso>& itens() const { return itens_; }

private:
    std::vector<TNivelAcesso> itens_;
};

} // namespace login
