/*
 * Runs the collection of the deleted items' versions, announcing it first only on a terminal, and
 * turns any std::exception into a warning on err so that the caller carries on.
 */
#include "cli/RecolheExcluidos.h"

#include "integration/RecolheVersoesExcluidas.h"

namespace cli {

void recolheExcluidos(db::Connection& c, std::ostream& err, bool terminal) {
    if (terminal)
        err << "Recolhendo as versões dos itens excluídos...\n";
    try {
        integracao::RecolheVersoesExcluidas(c);
    } catch (const std::exception& e) {
        err << "Aviso: as versões dos itens excluídos não foram recolhidas: " << e.what() << '\n';
    }
}

} // namespace cli
