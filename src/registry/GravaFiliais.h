#pragma once

#include "db/Connection.h"

#include <string>
#include <string_view>
#include <vector>

namespace registry {

inline constexpr std::string_view MensagemErroGravar = "Erro ao gravar parametros. Motivo : ";

// One change of the set of targets that someone asked for.
struct Alteracao {
    std::string filial;  // IGFMAQUINA.MAQUINA
    std::string maquina; // IGFMAQUINA.MAQUINAECF; empty in branch mode
    bool registrar = false;

    bool operator==(const Alteracao&) const = default;
};

// What storing a change found: the target's state before it, and whether it was changed.
enum class Efeito { Registrada, JaRegistrada, Removida, NaoRegistrada };

// Stores the changes, and nothing else: the rows of targets nobody named are not touched,
// whatever others changed meanwhile. Each change is decided on the rows as stored now, not as
// they were when the list was read: registering a target that has a row keeps that row, and
// its delivery marks, as it is; a target without one gets a row with ULTIMOID 0 and ULTIDSERVER
// the highest ORDEM of MVINTEGGERAL (0 when the change log is empty), so it starts after the
// items that exist. Removing deletes the target's rows; that alone drops its marks.
//
// All of it is one transaction (an open one is joined), which waits the connection's lock
// timeout at most for a row another connection holds. On a failure nothing is stored and
// registry::Erro says "Erro ao gravar parametros. Motivo : " and why: for a held row,
// db::TabelaEmUso naming IGFMAQUINA. Returns the effect of each change, in order.

// Branch mode: a target is a whole branch; removing it removes its machine rows too.
std::vector<Efeito> GravaFiliais(db::Connection& cnQuorvan, const std::vector<Alteracao>& alteracoes);

// Machine mode: a target is a pair of branch and POS machine.
std::vector<Efeito> GravaFiliaisMaquinas(db::Connection& cnQuorvan, const std::vector<Alteracao>& alteracoes);

} // namespace registry
