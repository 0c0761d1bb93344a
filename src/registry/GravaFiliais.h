#pragma once

#include "db/Connection.h"
#include "registry/LinhaFilial.h"

#include <string_view>
#include <vector>

namespace registry {

inline constexpr std::string_view MensagemErroGravar = "Erro ao gravar parametros. Motivo : ";

// Stores the list as the set of targets, line by line in list order, so that of two lines
// naming the same target the later one decides. A ticked line that is not yet registered gets
// a row with ULTIMOID 0 and ULTIDSERVER the highest ORDEM of MVINTEGGERAL (read once, 0 when
// the change log is empty), so the new target starts after the items that already exist; a
// registered target keeps its row untouched. An unticked line removes its rows. All of it is
// one transaction (an open one is joined): on a failure nothing is stored and registry::Erro
// says "Erro ao gravar parametros. Motivo : " and why.

// Branch mode: a target is a whole branch; removing it removes its machine rows too.
void GravaFiliais(db::Connection& cnQuorvan, const std::vector<Linha>& linhas);

// Machine mode: a target is a pair of branch and POS machine.
void GravaFiliaisMaquinas(db::Connection& cnQuorvan, const std::vector<Linha>& linhas);

} // namespace registry
